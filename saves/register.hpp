#pragma once

namespace pw {

/// Registers the save slot pages and the second doll for scene files.
void RegisterSavesComponents();

}  // namespace pw
