#pragma once

namespace pw {

/// Registers GameCore and the tree decoration browser for scene files.
void RegisterSceneComponents();

}  // namespace pw
