#pragma once
// Scene and template files (JSON).
//
// A scene file: { "scene": "Game", "objects": [ OBJECT, ... ] }
// A catalogue file under resources/: { "templates": [ OBJECT, ... ],
//   "materials": [ { "name": "_Matcolor", "floats": { "_HueShift": 0, ... } } ] }
// OBJECT: { "name": "...", "tag": "...", "active": true, "position": [x, y(, z)],
//   "scale": [x, y(, z)] or a number, "template": "Name" (start from a copy of a
//   template), "components": [ { "kind": "Button", "enabled": true, <field>: value, ... } ],
//   "children": [ OBJECT, ... ] }
// A component entry whose kind the object already has (from its template) configures that
// component instead of adding another.
// References: "/Root/Child" from the roots of the same file, "." the object itself, "./A"
// below it, "../A" beside it, anything else a template of the catalogue.
// Event fields hold lists of bindings:
//   { "target": "/Game", "kind": "GameCore", "op": "ToogleSkin", "args": ["SkinA", "SkinB"] }
//   ("arg": value for one argument; none for an operation without arguments).
// Any unknown kind, field or operation, wrong type or dangling reference is a
// ContentError naming the file and the JSON path.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/json_doc.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene.hpp"

namespace pw {

class Resources;

/// Builds a scene from a file; components are created and configured but not yet live.
std::unique_ptr<Scene> LoadSceneFile(const std::string& path, Resources& resources);
/// The same from a parsed document (`file` names it in errors).
std::unique_ptr<Scene> BuildScene(const JsonDoc& doc, const std::string& file,
                                  Resources& resources);

/// Reads and parses a scene or catalogue file; a ContentError names the file when it
/// cannot be read or is not JSON.
JsonDoc ReadJsonFile(const std::string& path);

/// Reads catalogue files into `resources` (used by Resources::LoadCatalogue).
void LoadCatalogueFiles(const std::vector<std::string>& paths, Resources& resources);

}  // namespace pw
