#pragma once

namespace pw {

/// Registers pinch zoom, the two dolls' controls and the pose choice for scene files.
void RegisterViewComponents();

}  // namespace pw
