#pragma once

namespace pw {

/// Registers the outfit model's component kinds (doll, tree, items, groups) and the slot names for
/// scene files.
void RegisterModelComponents();

}  // namespace pw
