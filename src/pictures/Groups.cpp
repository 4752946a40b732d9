#include "pictures/Groups.h"

namespace pictures {

void registerAll()
{
    // The groups of pictures register here as they are drawn.
}

} // namespace pictures
