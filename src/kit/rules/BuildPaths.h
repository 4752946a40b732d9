#pragma once
// Folders fixed when the program was built. They live in one generated file, so that no compile
// command holds a path of this checkout and clones in other folders share the compiler cache.
namespace kit::build {

// Where `cmake --install` puts the program and its data.
const char* installBinDir();
const char* installDataDir();
// The resources folder of the source tree the program was built from.
const char* sourceResources();

} // namespace kit::build
