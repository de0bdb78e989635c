#pragma once

namespace pw {

/// Registers the menu, the tutorial, help and the small components for scene files.
void RegisterMenuComponents();

}  // namespace pw
