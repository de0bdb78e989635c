#pragma once
// Tests write scene and catalogue files with nlohmann::json; the game reads them with its
// own document (platform/engine/json_doc.hpp).

#include <nlohmann/json.hpp>

namespace pw {
using Json = nlohmann::json;
}  // namespace pw
