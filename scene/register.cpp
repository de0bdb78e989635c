#include "scene/registration.hpp"

namespace pw {

// Filled in as this subsystem's components land.
void RegisterSceneComponents() {}

}  // namespace pw
