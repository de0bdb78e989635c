/*
 * Fills and runs handler lists; a binding reaches its component through a registered operation, or
 * else calls a plain callback.
 */
#include "platform/engine/event.hpp"

#include "platform/engine/registry.hpp"

namespace pw {

void Binding::Invoke() const {
  if (op) {
    if (Component* c = target.get()) op->invoke(*c, args);
  } else if (callback) {
    callback();
  }
}

void Event::Invoke() const {
  if (handlers_.empty()) return;
  // A handler may call Set or Clear, which would destroy the callback still running; the copy
  // keeps it alive.
  auto snapshot = handlers_;
  for (auto& h : snapshot) h.Invoke();
}

void Event::Set(std::function<void()> callback) {
  handlers_.clear();
  Binding b;
  b.callback = std::move(callback);
  handlers_.push_back(std::move(b));
}

bool Event::Wire(Component& target, std::string_view op) {
  const ComponentInfo* kind = target.info();
  const OpInfo* info = kind ? kind->FindOp(op) : nullptr;
  // Checked before the clear, so a refusal keeps the old handlers.
  if (!info || !info->params.empty()) return false;
  handlers_.clear();
  Binding b;
  b.target = &target;
  b.kind = kind;
  b.op = info;
  handlers_.push_back(std::move(b));
  return true;
}

bool Event::Calls(std::string_view kind, std::string_view op) const {
  // Plain callbacks have no kind and never match.
  for (auto& h : handlers_)
    if (h.kind && h.op && h.kind->kind == kind && h.op->name == op) return true;
  return false;
}

}  // namespace pw
