#include "scene/surprise.hpp"

#include <algorithm>
#include <chrono>
#include <optional>

#include "colour/colour.hpp"
#include "model/look_history.hpp"
#include "model/run_state.hpp"
#include "scene/game_core.hpp"

namespace pw {

namespace {

enum class Role : uint8_t {
  Dress,
  Top,
  Skirt,
  Bottom,
  Shoes,
  Hair,     // always: the hairstyle
  HairBit,  // sometimes: bangs, hair pieces at the back or front
  Face,     // always: eyes, eyebrows, mouth
  FaceBit,  // sometimes: nose, blush, marks, ears
  Layer,    // now and then: shirt, coat, vest, tights, leggings, warmers, gloves
  Accessory,
};

struct Rule {
  Role role;
  float chance;  ///< how often an optional group wears something
};

// What a group is for, by the first slot of its first item.
Rule RuleOf(DollSlot slot) {
  switch (slot) {
    case DollSlot::Dress:
      return {Role::Dress, 1};
    case DollSlot::Top:
      return {Role::Top, 1};
    case DollSlot::Skirt:
      return {Role::Skirt, 1};
    case DollSlot::Bottom:
      return {Role::Bottom, 1};
    case DollSlot::Shoes:
      return {Role::Shoes, 1};
    case DollSlot::Hair:
      return {Role::Hair, 1};
    case DollSlot::HairBang:
      return {Role::HairBit, 0.6f};
    case DollSlot::HairBack:
    case DollSlot::HairFront:
      return {Role::HairBit, 0.2f};
    case DollSlot::Eyes:
    case DollSlot::EyeBow:
    case DollSlot::Mouth:
      return {Role::Face, 1};
    case DollSlot::Nose:
      return {Role::FaceBit, 0.8f};
    case DollSlot::Blush:
      return {Role::FaceBit, 0.5f};
    case DollSlot::Mark:
      return {Role::FaceBit, 0.15f};
    case DollSlot::Ear:
      return {Role::FaceBit, 0.1f};
    case DollSlot::Shirt:
    case DollSlot::Coat:
    case DollSlot::Vest:
      return {Role::Layer, 0.15f};
    case DollSlot::Tights:
    case DollSlot::Legging:
      return {Role::Layer, 0.2f};
    case DollSlot::Warmer:
    case DollSlot::Glove:
      return {Role::Layer, 0.1f};
    default:
      return {Role::Accessory, 0};
  }
}

// At most this many layers and accessories, so that she is dressed, not buried.
constexpr int kMaxLayers = 2;
constexpr int kMinAccessories = 1;
constexpr int kMaxAccessories = 3;

struct Plan {
  const std::vector<Ref<EquippableItem>>* list = nullptr;
  Rule rule{};
  DollSlot slot = DollSlot::NUM_OF;
  bool locked = false;
  std::vector<EquippableItem*> worn;
  /// What fits beside the kept pieces.
  std::vector<EquippableItem*> candidates;
  EquippableItem* chosen = nullptr;
  Color colour{};
  bool coloured = false;
};

bool Overlaps(const EquippableItem& item, const std::vector<DollSlot>& slots) {
  return std::any_of(item.neededslot.begin(), item.neededslot.end(), [&](DollSlot s) {
    return std::find(slots.begin(), slots.end(), s) != slots.end();
  });
}

Object* CopyOf(const Doll& doll, const EquippableItem* item) {
  for (auto& [tpl, widget] : doll.displayedItems)
    if (tpl.get() == item) return widget ? &widget->object() : nullptr;
  return nullptr;
}

// Puts the Wardrobe side's target in lastItem for the length of a surprise, so that
// dressing the doll never writes into the tree's target, and gives the tree its own back.
class WardrobeSide {
 public:
  WardrobeSide() : was_(ColourTarget::OpenSide()) { ColourTarget::Open(ColourSide::Wardrobe); }
  ~WardrobeSide() { ColourTarget::Open(was_); }
  WardrobeSide(const WardrobeSide&) = delete;
  WardrobeSide& operator=(const WardrobeSide&) = delete;

 private:
  ColourSide was_;
};

}  // namespace

void SurpriseMe::Seed(uint64_t seed) {
  RunState& run = RunState::Get();
  run.surpriseDice = seed;
  run.surpriseSeeded = true;
}

GameCore* SurpriseMe::Core() const {
  return object().Get<GameCore>();
}

void SurpriseMe::Start() {
  ShowLocks();
}

ItemGroup* SurpriseMe::OpenGroup() const {
  GameCore* core = Core();
  Object* grid = itemGrid.get();
  if (!core || !grid || !grid->activeInHierarchy()) return nullptr;
  return core->shownGroup.get();
}

void SurpriseMe::Update() {
  // The open group changes with every tap in the browser: the lock follows it.
  Object* lock = openLock.get();
  if (!lock) return;
  ItemGroup* open = OpenGroup();
  if (lock->activeSelf() != (open != nullptr)) lock->SetActive(open != nullptr);
  if (Sprite* face = lock->Get<Sprite>(); face && open) {
    const PictureRef& want = IsLocked(open) ? lockedPicture : unlockedPicture;
    if (face->picture != want) face->SetPicture(want);
  }
}

void SurpriseMe::ToggleOpenLock() {
  ToggleLock(OpenGroup());
}

bool SurpriseMe::IsLocked(const ItemGroup* group) const {
  const std::vector<std::string>& locked = RunState::Get().surpriseLocked;
  return group && std::find(locked.begin(), locked.end(), group->object().name()) != locked.end();
}

void SurpriseMe::ToggleLock(ItemGroup* group) {
  if (!group) return;
  const std::string& name = group->object().name();
  std::vector<std::string>& locked = RunState::Get().surpriseLocked;
  auto it = std::find(locked.begin(), locked.end(), name);
  if (it == locked.end())
    locked.push_back(name);
  else
    locked.erase(it);
  ShowLocks();
}

void SurpriseMe::ShowLocks() {
  for (size_t i = 0; i < locks.size() && i < groups.size(); ++i) {
    Object* lock = locks[i].get();
    Sprite* face = lock ? lock->Get<Sprite>() : nullptr;
    if (!face) continue;
    const PictureRef& want = IsLocked(groups[i].get()) ? lockedPicture : unlockedPicture;
    if (face->picture != want) face->SetPicture(want);
  }
}

void SurpriseMe::Surprise() {
  GameCore* core = Core();
  Doll* doll = core ? core->doll.get() : nullptr;
  if (!doll) return;
  RunState& run = RunState::Get();
  if (!run.surpriseSeeded) {
    Seed(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  }
  Dice dice(run.surpriseDice);
  WardrobeSide side;
  // Everything below, off and on and the colours, is one undo step.
  LookHistory::Record();

  // What each group wears now, and the slots that locked groups keep.
  std::vector<Plan> plans;
  std::vector<DollSlot> kept;
  for (auto& ref : groups) {
    ItemGroup* g = ref.get();
    if (!g) continue;
    Plan p;
    const bool girl2 = !g->CanBeShareGroup && RunState::Get().currentPose == PoseType::girl2;
    p.list = girl2 ? &g->itemsGirl2 : &g->items;
    if (p.list->empty() || !(*p.list)[0] || (*p.list)[0]->neededslot.empty()) continue;
    p.slot = (*p.list)[0]->neededslot.front();
    p.rule = RuleOf(p.slot);
    p.locked = IsLocked(g);
    for (auto& item : *p.list)
      if (item && doll->HasItemEquipped(item.get())) p.worn.push_back(item.get());
    if (p.locked)
      for (EquippableItem* w : p.worn)
        kept.insert(kept.end(), w->neededslot.begin(), w->neededslot.end());
    plans.push_back(std::move(p));
  }
  for (Plan& p : plans) {
    if (p.locked) continue;
    for (auto& item : *p.list)
      if (item && !Overlaps(*item, kept)) p.candidates.push_back(item.get());
  }

  auto pick = [&](Plan& p) {
    if (!p.candidates.empty())
      p.chosen = p.candidates[dice.Below(static_cast<uint32_t>(p.candidates.size()))];
  };
  auto plansOf = [&](Role role) {
    std::vector<Plan*> out;
    for (Plan& p : plans)
      if (p.rule.role == role) out.push_back(&p);
    return out;
  };
  auto open = [](const std::vector<Plan*>& ps) {
    std::vector<Plan*> out;
    for (Plan* p : ps)
      if (!p->locked && !p->candidates.empty()) out.push_back(p);
    return out;
  };
  auto keeps = [](const std::vector<Plan*>& ps) {
    return std::any_of(ps.begin(), ps.end(), [](Plan* p) { return p->locked && !p->worn.empty(); });
  };

  // The body of the outfit: a dress, or a top with a skirt or bottoms.
  const auto dresses = plansOf(Role::Dress), tops = plansOf(Role::Top);
  std::vector<Plan*> lowers = plansOf(Role::Skirt);
  for (Plan* b : plansOf(Role::Bottom)) lowers.push_back(b);
  const bool topKept = keeps(tops), lowerKept = keeps(lowers);
  const bool canDress = !open(dresses).empty() && !keeps(dresses);
  const bool canSeparates =
      !keeps(dresses) && (topKept || !open(tops).empty()) && (lowerKept || !open(lowers).empty());
  bool dress = canDress && (!canSeparates || dice.Chance(0.45f));
  if (dress) {
    auto ds = open(dresses);
    pick(*ds[dice.Below(static_cast<uint32_t>(ds.size()))]);
  } else if (canSeparates) {
    if (!topKept) {
      auto ts = open(tops);
      pick(*ts[dice.Below(static_cast<uint32_t>(ts.size()))]);
    }
    if (!lowerKept) {
      auto ls = open(lowers);
      pick(*ls[dice.Below(static_cast<uint32_t>(ls.size()))]);
    }
  }

  int layers = 0;
  std::vector<Plan*> accessories;
  for (Plan& p : plans) {
    if (p.locked) continue;
    switch (p.rule.role) {
      case Role::Shoes:
      case Role::Hair:
      case Role::Face:
        pick(p);
        break;
      case Role::HairBit:
      case Role::FaceBit:
        if (dice.Chance(p.rule.chance)) pick(p);
        break;
      case Role::Layer:
        if (layers < kMaxLayers && dice.Chance(p.rule.chance)) {
          pick(p);
          if (p.chosen) ++layers;
        }
        break;
      case Role::Accessory:
        if (!p.candidates.empty()) accessories.push_back(&p);
        break;
      default:
        break;
    }
  }
  // A few accessories, drawn without repeats.
  const int want =
      kMinAccessories + static_cast<int>(dice.Below(kMaxAccessories - kMinAccessories + 1));
  for (int n = 0; n < want && !accessories.empty(); ++n) {
    size_t i = dice.Below(static_cast<uint32_t>(accessories.size()));
    pick(*accessories[i]);
    accessories.erase(accessories.begin() + static_cast<std::ptrdiff_t>(i));
  }

  // Colours for what was chosen.
  const OutfitColours c = HarmoniousColours(dice);
  run.surpriseDice = dice.state();
  int accents = 0;
  for (Plan& p : plans) {
    if (!p.chosen) continue;
    p.coloured = true;
    switch (p.rule.role) {
      case Role::Dress:
      case Role::Top:
        p.colour = c.main;
        break;
      case Role::Skirt:
      case Role::Bottom:
      case Role::Layer:
        p.colour = c.second;
        break;
      case Role::Hair:
      case Role::HairBit:
        p.colour = c.hair;
        break;
      case Role::Face:
        p.colour = p.slot == DollSlot::Eyes     ? c.eyes
                   : p.slot == DollSlot::EyeBow ? c.brows
                                                : c.lips;
        break;
      case Role::FaceBit:
        // Ears take the hair's colour and blush the lips'; a nose or a mark keeps its own.
        p.coloured = p.slot == DollSlot::Ear || p.slot == DollSlot::Blush;
        p.colour = p.slot == DollSlot::Ear ? c.hair : c.lips;
        break;
      case Role::Shoes:
        p.colour = c.accent;
        break;
      case Role::Accessory:
        p.colour = accents++ % 2 == 0 ? c.accent : c.accent2;
        break;
    }
  }

  // Hair pieces share one colour: when the hair or the bangs are kept, new hair pieces take
  // the kept piece's values (hair art shares one tone, so the same values match).
  std::optional<ColourValues> keptHair;
  for (Plan& p : plans)
    if (p.locked && (p.rule.role == Role::Hair || p.rule.role == Role::HairBit))
      for (EquippableItem* w : p.worn)
        if (Object* copy = CopyOf(*doll, w); copy && !keptHair) keptHair = ReadColour(*copy);

  // Off first, then on, each as a tap on its button would do it.
  for (Plan& p : plans) {
    if (p.locked) continue;
    for (EquippableItem* w : p.worn)
      if (w != p.chosen && doll->HasItemEquipped(w) && core->CanBeTakenOff(w)) core->ToogleItem(w);
  }
  for (Plan& p : plans) {
    if (!p.chosen) continue;
    if (!doll->HasItemEquipped(p.chosen)) core->ToogleItem(p.chosen);
    Object* copy = CopyOf(*doll, p.chosen);
    if (!copy) continue;
    const bool hair = p.rule.role == Role::Hair || p.rule.role == Role::HairBit;
    WriteColour(*copy,
                hair && keptHair ? *keptHair
                : !p.coloured    ? ColourValues{}
                                 : ValuesFor(ToneOf(*copy), p.colour, PlainOf(*copy)),
                mat);
  }
}

}  // namespace pw
