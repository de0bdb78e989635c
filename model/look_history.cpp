#include "model/look_history.hpp"

#include <utility>

namespace pw {

namespace {
LookHistory* active = nullptr;
}  // namespace

LookHistory::LookHistory(std::function<LookParts()> parts)
    : parts_(std::move(parts)), previous_(active) {
  active = this;
}

LookHistory::~LookHistory() {
  // Histories end in the reverse order of their making (scene components); should one end
  // out of turn, the static calls still never reach it.
  if (active == this) active = previous_;
}

LookHistory* LookHistory::Active() {
  return active;
}

LookState LookHistory::Capture() const {
  return CaptureLookState(parts_ ? parts_() : LookParts{});
}

void LookHistory::Record() {
  LookHistory* h = active;
  if (!h || h->restoring_ || h->pending_) return;
  h->pending_ = h->Capture();
}

void LookHistory::Begin() {
  if (!active) return;
  Record();
  ++active->open_;
}

void LookHistory::End() {
  if (active && active->open_ > 0) --active->open_;
}

LookHistory::Step::Step() : history_(active) {
  Begin();
}

LookHistory::Step::~Step() {
  if (history_ && active == history_) End();
}

void LookHistory::Settle(bool fingerDown) {
  if (pending_ && open_ == 0 && !fingerDown) Commit();
}

void LookHistory::Commit() {
  if (!pending_) return;
  LookState before = std::move(*pending_);
  pending_.reset();
  if (before.Same(Capture())) return;
  undo_.push_back(std::move(before));
  while (undo_.size() > kMaxSteps) undo_.pop_front();
  redo_.clear();
}

bool LookHistory::Undo() {
  if (restoring_) return false;
  Commit();
  if (undo_.empty()) return false;
  restoring_ = true;
  redo_.push_back(Capture());
  LookState back = std::move(undo_.back());
  undo_.pop_back();
  RestoreLookState(parts_ ? parts_() : LookParts{}, back);
  restoring_ = false;
  return true;
}

bool LookHistory::Redo() {
  if (restoring_) return false;
  Commit();
  if (redo_.empty()) return false;
  restoring_ = true;
  undo_.push_back(Capture());
  LookState again = std::move(redo_.back());
  redo_.pop_back();
  RestoreLookState(parts_ ? parts_() : LookParts{}, again);
  restoring_ = false;
  return true;
}

void LookHistory::Clear() {
  undo_.clear();
  redo_.clear();
  pending_.reset();
}

}  // namespace pw
