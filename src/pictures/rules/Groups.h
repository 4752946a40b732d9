#pragma once
// Each group of named pictures has one function that defines its drawers.
namespace pictures {

void registerAll();

} // namespace pictures
