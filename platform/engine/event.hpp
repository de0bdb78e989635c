#pragma once
// Event handler lists (a button's click, a slider's change, a popup's selection). A
// handler is either a bound operation of a component, as the scene files write them
// ("call GameCore.ToogleItem with this argument"), or a plain callback.

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/handle.hpp"
#include "platform/engine/material.hpp"
#include "platform/engine/picture.hpp"

namespace pw {

struct OpInfo;
struct ComponentInfo;

/// A bound argument: none, a number, a text, an object, a component, or a resource.
using ArgValue = std::variant<std::monostate, double, std::string, ObjectRef, Ref<Component>,
                              MaterialRef, PictureRef, AudioClipRef>;

struct Binding {
  Ref<Component> target;
  const ComponentInfo* kind = nullptr;
  const OpInfo* op = nullptr;
  std::vector<ArgValue> args;
  std::function<void()> callback;  ///< used when `op` is null

  /// Runs the handler; does nothing when its target is gone.
  void Invoke() const;
};

class Event {
 public:
  /// Runs every handler in order. Handlers may change the list; the run uses the list as
  /// it was when the event fired.
  void Invoke() const;

  /// Replaces the whole list with one plain callback.
  void Set(std::function<void()> callback);
  /// Replaces the whole list with one call of the registered operation `op` (no
  /// arguments) of `target`. Returns false, leaving the list alone, when the target's
  /// kind has no such operation.
  bool Wire(Component& target, std::string_view op);
  void Add(Binding binding) { handlers_.push_back(std::move(binding)); }
  void Clear() { handlers_.clear(); }
  const std::vector<Binding>& handlers() const { return handlers_; }
  bool empty() const { return handlers_.empty(); }

  /// True when some handler calls operation `op` of a component of kind `kind`.
  bool Calls(std::string_view kind, std::string_view op) const;

 private:
  std::vector<Binding> handlers_;
};

}  // namespace pw
