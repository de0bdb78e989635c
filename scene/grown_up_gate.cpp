#include "scene/grown_up_gate.hpp"

#include "model/run_state.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/texts.hpp"
#include "platform/ui/widgets.hpp"

namespace pw {

namespace {

GrownUpGate* Current() {
  Object* o = RunState::Get().grownUpGate.get();
  return o ? o->Get<GrownUpGate>() : nullptr;
}

// clang-format off
// TRANSLATORS: What the grown-up question says before the sum: "{place}" is one of the
// places a link opens (the game's page in the app store...), in the form that reads after
// "opens". The sign × and the numbers stay as they are.
constexpr const char* kQuestion = NC_("grown-up question", "For grown-ups: this opens {place}, outside the game. What is {a} × {b}?");
// clang-format on
// TRANSLATORS: Shown after a wrong answer to the grown-up question, while the number pad
// rests for a few seconds before a new sum.
constexpr const char* kWrong =
    NC_("grown-up question", "That is not it. A new question comes in a moment.");

}  // namespace

void GrownUpGate::OnEnable() {
  RunState::Get().grownUpGate = object().ref();
}

void GrownUpGate::OnDisable() {
  if (Current() == this) RunState::Get().grownUpGate = nullptr;
}

void GrownUpGate::OpenLink(const std::string& url, const char* what) {
  if (GrownUpGate* gate = Current(); gate && gate->dialog) {
    gate->pending_ = url;
    gate->what_ = what;
    gate->restUntil_ = -1;
    gate->Ask();
    if (Object* d = gate->dialog.get()) d->SetActive(true);
    return;
  }
  Engine::Get().OpenUrl(url);
}

void GrownUpGate::Ask() {
  // A different sum each time, from the clock and a count, so that it is worked out, not
  // learnt: 6 to 9 times 3 to 9, always two digits.
  unsigned seed = static_cast<unsigned>(Engine::Get().time() * 1000) + 7919u * ++asked_;
  const int a = 6 + static_cast<int>(seed % 4), b = 3 + static_cast<int>((seed / 5) % 7);
  right_ = a * b;
  typed_.clear();
  if (Label* q = question.get())
    q->SetLiteral(Format(Tr(kQuestion), {{"place", what_ ? Tr(what_) : std::string()},
                                         {"a", std::to_string(a)},
                                         {"b", std::to_string(b)}}));
  ShowEntry();
  EnablePad(true);
}

void GrownUpGate::ShowEntry() {
  if (Label* e = entry.get()) e->SetLiteral(typed_.empty() ? "?" : typed_);
}

void GrownUpGate::EnablePad(bool on) {
  // A resting pad looks it: its keys fade.
  auto set = [on](Button* b) {
    if (!b) return;
    b->SetEnabled(on);
    if (auto* s = b->object().Get<Sprite>()) s->SetColor({1, 1, 1, on ? 1.f : 0.4f});
  };
  for (const Ref<Button>& d : digits) set(d.get());
  set(erase.get());
  set(ok.get());
}

void GrownUpGate::Digit(Button* key) {
  if (pending_.empty() || resting() || !key) return;
  for (size_t n = 0; n < digits.size(); ++n) {
    if (digits[n].get() != key) continue;
    // Every answer has two digits.
    if (typed_.size() < 2) typed_ += static_cast<char>('0' + n);
    ShowEntry();
    return;
  }
}

void GrownUpGate::Erase() {
  if (pending_.empty() || resting() || typed_.empty()) return;
  typed_.pop_back();
  ShowEntry();
}

void GrownUpGate::Submit() {
  if (pending_.empty() || resting() || typed_.empty()) return;
  if (typed_ == std::to_string(right_)) {
    std::string url = std::move(pending_);
    Cancel();
    Engine::Get().OpenUrl(url);
    return;
  }
  // A guess costs a pause, so that trying every number is no way through.
  restUntil_ = Engine::Get().time() + kPauseSeconds;
  EnablePad(false);
  if (Label* q = question.get()) q->SetKey(kWrong);
}

void GrownUpGate::Update() {
  if (!resting() || Engine::Get().time() < restUntil_) return;
  restUntil_ = -1;
  if (!pending_.empty()) Ask();
}

void GrownUpGate::Cancel() {
  pending_.clear();
  what_ = nullptr;
  typed_.clear();
  right_ = 0;
  restUntil_ = -1;
  EnablePad(true);
  if (Object* d = dialog.get()) d->SetActive(false);
}

}  // namespace pw
