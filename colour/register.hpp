#pragma once

namespace pw {

/// Registers the colour sliders, the slider switch and the tint for scene files.
void RegisterColourComponents();

}  // namespace pw
