#pragma once
// Layouts: one scene, placed for the screen it is on. A scene file lists its layouts (the
// height of the reference canvas, the window shapes it serves, its smallest control) and
// each object carries the placements that differ between them (see scene_file.hpp). The
// engine chooses the layout that fits the window and places the live scene again when the
// window changes (a phone turned, a desktop window resized), without reloading it: what
// the player did stays.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/object.hpp"

namespace pw {

struct FieldInfo;

/// The least a finger needs, in points (CSS pixels): about 7 mm.
inline constexpr float kFingerPoints = 44;

struct LayoutSpec {
  std::string name;
  /// Height of the reference canvas in world units. Its width follows the window's shape
  /// between `minAspect` and `maxAspect` (width / height); outside them the canvas stands
  /// between bars.
  float height = kCanvasHeight;
  float minAspect = kCanvasWidth / kCanvasHeight;
  float maxAspect = kCanvasWidth / kCanvasHeight;
  /// The smaller side of the layout's smallest control, in world units.
  float finger = 0;

  bool upright() const { return maxAspect < 1; }
  /// The reference canvas on a window of that size (any unit).
  Vec2 ReferenceFor(Vec2 window) const;
};

/// The layout of a scene without layouts: the 1920 x 1080 canvas on every window.
inline const LayoutSpec kFixedLayout{};

struct LayoutChoice {
  int index = 0;
  Vec2 reference{kCanvasWidth, kCanvasHeight};
  /// Points per world unit on that window.
  float pointsPerUnit = 1;
};

/// The layout for a window of `points`: of the layouts for its shape (upright ones when
/// it is taller than wide, if there are any), the first whose smallest control comes out
/// a finger or more; where none does, the one whose controls come out largest.
LayoutChoice ChooseLayout(const std::vector<LayoutSpec>& layouts, Vec2 points);

/// A component told when the scene has just been placed for another layout or another
/// window shape (after every object was placed, so that it may move things on from there).
class LayoutAware {
 public:
  virtual ~LayoutAware() = default;
  virtual void OnLayoutChanged() = 0;
};

/// A component that keeps its object on a stage of its own (a drag's): where a layout
/// places the object, it is kept there.
class StageKeeper {
 public:
  virtual ~StageKeeper() = default;
  /// The nearest world position to `world` on the stage.
  virtual Vec3 OnStage(Vec3 world) const = 0;
};

/// An object's placements in the layouts of its scene: position (with an anchor to an edge
/// of the reference canvas), scale, shown or not, and fields of its components. The scene
/// loader adds it; a copy of the object carries a copy.
///
/// An object keeps what moved it: placed again, it lands where the new layout puts it plus
/// however far it had been moved from where the old one put it (kept on its drag stage),
/// and a scale changed since is kept. What places an object on a marker of its own (the
/// profile page's doll) puts it there again when told of the change.
class Placement : public Behaviour<Placement> {
 public:
  Placement() = default;
  Placement(const Placement& other);
  ~Placement() override;

  /// What one layout sets; unset parts keep the values the object was configured with.
  struct ObjectValues {
    std::optional<Vec3> position;
    Vec2 anchor{};  ///< -1 to 1 in x and y: the canvas edge the position is measured from
    std::optional<Vec3> scale;
    std::optional<bool> active;
  };
  struct FieldValue {
    const FieldInfo* field = nullptr;
    std::optional<Vec2> anchor;  ///< for a point field measured from a canvas edge
  };

  /// Set-up by the scene loader, once the object's components are configured: how many
  /// layouts the scene has, then what each layout sets.
  void SetLayoutCount(size_t count);
  ObjectValues& ValuesFor(size_t layout) { return objects_[layout]; }
  /// Records that layout `layout` sets `fields` of `component` (one of the object's) to the
  /// values they have in `values`, a copy of the component. Their values as configured are
  /// what the other layouts keep.
  void SetFields(size_t layout, const Component& component, std::unique_ptr<Component> values,
                 std::vector<FieldValue> fields);
  /// Ends the set-up: what no layout sets (position, scale, shown) is never touched.
  void NoteObjectValues();

  /// Places the object for layout `layout` on a reference canvas of `reference`.
  void Apply(size_t layout, Vec2 reference);
  /// Where the last layout applied puts the object (its home there), when layouts place it.
  std::optional<Vec3> home() const {
    return setsPosition_ && applied_ ? std::optional<Vec3>(home_) : std::nullopt;
  }

  size_t layoutCount() const { return objects_.size(); }

 private:
  struct LayoutFields {
    std::unique_ptr<Component> values;  // null: the layout sets nothing of the component
    std::vector<FieldValue> fields;
  };
  struct ComponentValues {
    size_t index = 0;                      // among the object's components
    std::unique_ptr<Component> base;       // as configured
    std::vector<const FieldInfo*> fields;  // set by some layout
    std::vector<LayoutFields> layouts;
  };
  ComponentValues& For(const Component& component);

  Vec3 basePosition_{};
  Vec3 baseScale_{1, 1, 1};
  bool baseActive_ = true;
  std::vector<ObjectValues> objects_;
  std::vector<ComponentValues> components_;
  bool setsPosition_ = false, setsScale_ = false, setsActive_ = false;
  bool applied_ = false;
  Vec3 home_{};
  Vec3 homeScale_{1, 1, 1};
};

/// The placements of a scene's objects for layout `layout` (see Placement::Apply), each
/// object before its children; then, unless `quietly`, the layout-aware components hear
/// of it. Objects switched off are placed too, so that they are right when shown.
void PlaceScene(const std::vector<Object*>& roots, size_t layout, Vec2 reference, bool quietly);

}  // namespace pw
