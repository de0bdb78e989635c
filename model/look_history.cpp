/*
 * Keeps looks in two stacks, taken and put back through the callbacks given at construction.
 * Record holds the look before a change in pending_; Settle, Undo or Redo hands it to Commit,
 * which pushes it on undo_ if the present look differs. Undo and Redo then move one look off their
 * own stack and put the present one on the other.
 */
#include "model/look_history.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/run_state.hpp"

namespace pw {

LookHistory::LookHistory(Capture capture, Apply apply)
    : capture_(std::move(capture)), apply_(std::move(apply)), run_(&RunState::Get()) {
  run_->histories.push_back(this);
}

LookHistory::~LookHistory() {
  std::erase(run_->histories, this);
}

LookHistory* LookHistory::Active() {
  if (!Engine::Exists()) return nullptr;
  const std::vector<LookHistory*>& alive = RunState::Get().histories;
  return alive.empty() ? nullptr : alive.back();
}

LookState LookHistory::Take() {
  LookState look = capture_ ? capture_(copies_) : LookState{};
  copies_.EndCapture();
  return look;
}

void LookHistory::PutBack(const LookState& look) {
  if (apply_) apply_(look);
}

void LookHistory::Record() {
  LookHistory* h = Active();
  if (!h || h->restoring_ || h->pending_) return;
  h->pending_ = h->Take();
}

void LookHistory::Begin() {
  LookHistory* h = Active();
  if (!h) return;
  Record();
  ++h->open_;
}

void LookHistory::End() {
  LookHistory* h = Active();
  if (h && h->open_ > 0) --h->open_;
}

LookHistory::Step::Step() : history_(Active()) {
  Begin();
}

LookHistory::Step::~Step() {
  // If another history has become active since, End would lower that one's count instead.
  if (history_ && Active() == history_) End();
}

void LookHistory::Settle(bool fingerDown) {
  if (pending_ && open_ == 0 && !fingerDown) Commit();
}

void LookHistory::Commit() {
  if (!pending_) return;
  LookState before = std::move(*pending_);
  pending_.reset();
  if (before.Same(Take())) return;
  undo_.push_back(std::move(before));
  while (undo_.size() > kMaxSteps) undo_.pop_front();
  redo_.clear();
}

bool LookHistory::Undo() {
  if (restoring_) return false;
  // Settles even a step that is held open, so the latest change is the one undone.
  Commit();
  if (undo_.empty()) return false;
  // Record does nothing while this is set, so changes made by apply_ start no new step.
  restoring_ = true;
  redo_.push_back(Take());
  LookState back = std::move(undo_.back());
  undo_.pop_back();
  PutBack(back);
  restoring_ = false;
  return true;
}

bool LookHistory::Redo() {
  if (restoring_) return false;
  // If this commits a real change, redo_ is emptied and the call returns false.
  Commit();
  if (redo_.empty()) return false;
  restoring_ = true;
  undo_.push_back(Take());
  LookState again = std::move(redo_.back());
  redo_.pop_back();
  PutBack(again);
  restoring_ = false;
  return true;
}

void LookHistory::Clear() {
  undo_.clear();
  redo_.clear();
  pending_.reset();
}

}  // namespace pw
