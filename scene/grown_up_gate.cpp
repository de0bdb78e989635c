#include "scene/grown_up_gate.hpp"

#include <algorithm>
#include <array>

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

// TRANSLATORS: A number written out in the sum that the grown-up question asks ("what is
// six plus five?"), in the form that reads right there.
constexpr std::array<const char*, 10> kNumberWords = {
    NC_("grown-up question", "zero"),  NC_("grown-up question", "one"),
    NC_("grown-up question", "two"),   NC_("grown-up question", "three"),
    NC_("grown-up question", "four"),  NC_("grown-up question", "five"),
    NC_("grown-up question", "six"),   NC_("grown-up question", "seven"),
    NC_("grown-up question", "eight"), NC_("grown-up question", "nine")};

Label* FirstLabel(Object& o) {
  if (auto* own = o.Get<Label>()) return own;
  auto below = o.GetInChildren<Label>();
  return below.empty() ? nullptr : below.front();
}

}  // namespace

void GrownUpGate::OnEnable() {
  RunState::Get().grownUpGate = object().ref();
}

void GrownUpGate::OnDisable() {
  if (Current() == this) RunState::Get().grownUpGate = nullptr;
}

void GrownUpGate::OpenLink(const std::string& url) {
  if (GrownUpGate* gate = Current(); gate && gate->dialog) {
    gate->Ask(url);
    return;
  }
  Engine::Get().OpenUrl(url);
}

void GrownUpGate::Ask(std::string url) {
  pending_ = std::move(url);
  // A different sum each time, from the clock and a count, so that it is read, not learnt.
  unsigned seed = static_cast<unsigned>(Engine::Get().time() * 1000) + 7919u * ++asked_;
  // Sums past ten, so that counting on fingers does not do it.
  int a = 6 + static_cast<int>(seed % 4), b = 5 + static_cast<int>((seed / 7) % 5);
  right_ = a + b;
  // TRANSLATORS: The question before a link leaves the game: a question that the child
  // takes to a grown-up (not a warning about grown-up content); {a} and {b} are numbers
  // written out.
  std::string asked = Tr("A question for a grown-up: what is {a} plus {b}?");
  if (Label* q = question.get())
    q->SetLiteral(Format(asked, {{"a", Tr(kNumberWords[static_cast<size_t>(a)])},
                                 {"b", Tr(kNumberWords[static_cast<size_t>(b)])}}));
  // The right number among two near misses, at a place that changes.
  std::vector<int> shown = {right_ - 2 - static_cast<int>(seed % 2), right_,
                            right_ + 1 + static_cast<int>((seed / 3) % 3)};
  std::rotate(shown.begin(), shown.begin() + static_cast<long>(seed % 3), shown.end());
  for (size_t i = 0; i < answers.size(); ++i) {
    Button* button = answers[i].get();
    if (!button) continue;
    if (Label* l = FirstLabel(button->object()))
      l->SetLiteral(i < shown.size() ? std::to_string(shown[i]) : std::string());
    button->object().SetActive(i < shown.size());
  }
  if (Object* d = dialog.get()) d->SetActive(true);
}

void GrownUpGate::Answer(Button* pressed) {
  if (!pressed || pending_.empty()) return;
  Label* l = FirstLabel(pressed->object());
  bool right = l && l->text == std::to_string(right_);
  std::string url = std::move(pending_);
  Cancel();
  if (right) Engine::Get().OpenUrl(url);
}

void GrownUpGate::Cancel() {
  pending_.clear();
  right_ = 0;
  if (Object* d = dialog.get()) d->SetActive(false);
}

}  // namespace pw
