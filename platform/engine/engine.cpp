#include "platform/engine/engine.hpp"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/engine/log.hpp"
#include "platform/engine/scene_file.hpp"
#include "platform/files/files.hpp"

namespace pw {

namespace {
Engine* g_current = nullptr;
}

struct Engine::PendingLoad {
  std::shared_ptr<SceneLoad> op;
  int stage = 0;
  JsonDoc doc;
  std::unique_ptr<Scene> scene;
};

namespace {

// TRANSLATORS: Title of the message that the game could not write its files (a full
// device) while the player was dressing: changes may not be kept.
constexpr const char* kUnsavedTitle = NC_("alert title", "Changes not kept");
// TRANSLATORS: The message under "Changes not kept", shown once while the game plays.
constexpr const char* kUnsaved =
    N_("The game can't save its files right now, so changes may be lost. Is the device full?");

}  // namespace

std::string HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // Started without HOME (a service, `env -i`): the account still has a home folder.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{}, *found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && *found->pw_dir)
    return found->pw_dir;
  return {};
}

namespace {

// An XDG base folder: the variable when it holds an absolute path, else `fallback` in
// the home folder.
std::string XdgDir(const char* variable, const char* fallback) {
  if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') return xdg;
  std::string home = HomeDir();
  // With no home at all, the working folder rather than a folder every user shares.
  return (home.empty() ? std::string(".") : home) + "/" + fallback;
}

}  // namespace

namespace {

std::string Unquote(std::string v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == '\\' && i + 1 < v.size()) ++i;
    out += v[i];
  }
  return out;
}

void DropTrailingSlashes(std::string& path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
}

}  // namespace

std::string UserDirFromUserDirs(const std::string& text, std::string_view name,
                                const std::string& home) {
  const std::string key = "XDG_" + std::string(name) + "_DIR=";
  std::istringstream in(text);
  std::string line, found;
  while (std::getline(in, line)) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    line = line.substr(start);
    if (line.compare(0, key.size(), key) != 0) continue;
    std::string v = Unquote(line.substr(key.size()));
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) v.pop_back();
    if (v.compare(0, 5, "$HOME") == 0 && (v.size() == 5 || v[5] == '/')) {
      // Without a home folder, "$HOME/..." names nothing (never the root's "/...").
      found = home.empty() ? std::string() : home + v.substr(5);
    } else if (!v.empty() && v[0] == '/') {
      found = v;
    }
  }
  DropTrailingSlashes(found);
  return found;
}

std::string XdgUserDir(std::string_view name) {
  const std::string variable = "XDG_" + std::string(name) + "_DIR";
  std::string dir;
  if (const char* env = std::getenv(variable.c_str()); env && *env == '/') {
    dir = env;
  } else {
    const std::string home = HomeDir();
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const bool configSet = config && *config == '/';
    const std::string configDir = configSet ? config : home + "/.config";
    if (configSet || !home.empty())
      if (auto text = files::ReadAll(configDir + "/user-dirs.dirs", files::kSettingsLimit))
        dir = UserDirFromUserDirs(*text, name, home);
  }
  DropTrailingSlashes(dir);
  return dir;
}

std::string DefaultDataDir() {
  return XdgDir("XDG_DATA_HOME", ".local/share") + "/pinwheel-style";
}

std::string DefaultCacheDir() {
  return XdgDir("XDG_CACHE_HOME", ".cache") + "/pinwheel-style";
}

Engine::Engine(Backend& backend, EngineConfig config, PhotoServices* photos)
    : backend_(backend), photos_(photos ? photos : &noPhotos_), scene_(std::make_unique<Scene>()) {
  previous_ = g_current;
  g_current = this;
  resources_.SetContentDir(config.contentDir.empty() ? DefaultContentDir() : config.contentDir);
  dataPath_ = config.dataDir.empty() ? DefaultDataDir() : config.dataDir;
  while (dataPath_.size() > 1 && dataPath_.back() == '/') dataPath_.pop_back();
  cachePath_ = !config.cacheDir.empty() ? config.cacheDir
               : config.dataDir.empty() ? DefaultCacheDir()
                                        : dataPath_ + "/cache";
  while (cachePath_.size() > 1 && cachePath_.back() == '/') cachePath_.pop_back();
  backend_.UseCacheFolder(cachePath_);
  if (std::string err = files::MakeDirs(dataPath_); !err.empty()) log::Error(err);
  settings_ = std::make_unique<Settings>(dataPath_ + "/" + config.settingsFile);
  texts_.SetContentDir(resources_.contentDir());
  SetLanguage(languageChoice());
  scene_->live_ = true;
  camera_.SetScreenSize(backend_.ScreenSize());
}

// OnDisable for everything that is running, before a scene goes away.
void Engine::SwitchOff(Scene& scene) {
  scene.ForEach([](Object& o) {
    for (auto& c : o.components_)
      if (c->live_) {
        c->live_ = false;
        c->OnDisable();
      }
  });
}

Engine::~Engine() {
  // Tear the scene down while this engine is still the current one, so that components
  // can reach it in OnDisable.
  if (scene_) {
    SwitchOff(*scene_);
    scene_->live_ = false;
    scene_.reset();
  }
  routines_.clear();
  systems_.clear();
  settings_->SaveIfAsked();  // a write asked for in the last frame is not lost
  g_current = previous_;
}

std::string Engine::languageChoice() const {
  return settings_->GetString(kLanguageKey);
}

void Engine::SetLanguage(const std::string& choice) {
  if (choice != languageChoice()) {
    if (choice.empty())
      settings_->DeleteKey(kLanguageKey);
    else
      settings_->SetString(kLanguageKey, choice);
    if (std::string err = settings_->Save(); !err.empty()) TellUnsavedChanges();
  }
  std::vector<std::string> wanted;
  if (!choice.empty()) wanted.push_back(choice);
  for (auto& l : backend_.PreferredLanguages()) wanted.push_back(std::move(l));
  uint64_t before = texts_.revision();
  texts_.Use(wanted);
  if (texts_.revision() != before) RequestRedraw();
  if (texts_.language() != toldLanguage_) {
    toldLanguage_ = texts_.language();
    backend_.LanguageChanged(toldLanguage_);
  }
}

Engine& Engine::Get() {
  return *g_current;
}
bool Engine::Exists() {
  return g_current != nullptr;
}

void Engine::SetTargetFrameRate(int fps) {
  fps_ = std::clamp(fps, 1, 240);
}

std::string Engine::FormatNow(std::string_view pattern) const {
  return FormatTime(backend_.Now(), pattern);
}

void Engine::AddSystem(std::unique_ptr<System> system) {
  systems_.push_back(std::move(system));
}

void Engine::QueueStart(Component& c) {
  c.startQueued_ = true;
  startQueue_.emplace_back(&c);
}

void Engine::UnloadUnusedResources() {
  resources_.UnloadUnused();
  backend_.DropUnusedCaches();
}

// ---- frames ----------------------------------------------------------------------------

void Engine::Frame(double dt) {
  if (dt < 0) dt = 1.0 / fps_;
  dt_ = dt;
  time_ += dt;
  ++frame_;
  input_ = {};
  backend_.PollInput(input_);
  camera_.SetScreenSize(backend_.ScreenSize());
  UpdateLayout(false);
  if (!input_.touches.empty() || !input_.keys.empty() || !input_.droppedFiles.empty())
    redraw_ = true;
  if (input_.dataReplaced) {
    settings_->Reload();
    redraw_ = true;
  }

  RunStarts();
  for (auto& s : systems_) s->BeforeUpdate(*this);
  RunUpdates();
  ResumeRoutines(Routine::Wait::Seconds);
  for (auto& t : timedRemovals_)
    if (t.at <= time_ + 1e-9) Destroy(t.object.get());
  std::erase_if(timedRemovals_, [&](auto& t) { return t.at <= time_ + 1e-9 || !t.object; });
  for (auto& s : systems_) s->AfterUpdate(*this);

  BuildDrawList();
  backend_.Present(draw_);
  redraw_ = false;

  ResumeRoutines(Routine::Wait::EndOfFrame);
  ApplyRemovals();
  StepLoad();
  if (!settings_->SaveIfAsked().empty()) TellUnsavedChanges();
}

void Engine::TellUnsavedChanges() {
  if (unsavedTold_) return;
  unsavedTold_ = true;
  backend_.Alert(texts_.Tr(kUnsavedTitle), texts_.Tr(kUnsaved));
}

void Engine::Frames(int n, double dt) {
  for (int i = 0; i < n; ++i) Frame(dt);
}

void Engine::RunStarts() {
  // Starts may make more objects live; those start in this pass too.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->live_) continue;
    c->started_ = true;
    c->Start();
  }
  startQueue_.clear();
}

void Engine::RunUpdates() {
  // A snapshot: updates may add, remove or switch off anything.
  std::vector<Ref<Component>>& live = updateList_;
  live.clear();
  scene_->ForEach([&](Object& o) {
    for (auto& c : o.components_)
      if (c->live_ && c->started_) live.emplace_back(c.get());
  });
  for (auto& r : live) {
    Component* c = r.get();
    if (c && c->live_) c->Update();
  }
  live.clear();  // hold no references past the pass
}

void Engine::StartRoutine(Component& owner, Routine routine) {
  if (routine.done()) return;
  // Run at once up to the first wait.
  RunningRoutine running{owner.object().ref(), std::move(routine), 0};
  Resume(running);
  if (!running.routine.done() && running.owner) routines_.push_back(std::move(running));
}

void Engine::Resume(RunningRoutine& r) {
  auto h = r.routine.handle();
  h.promise().wait = Routine::Wait::None;
  h.resume();
  r.waitFrame = frame_;
  if (!h.done() && h.promise().wait == Routine::Wait::Seconds)
    r.wakeAt = time_ + h.promise().seconds;
}

void Engine::ResumeRoutines(Routine::Wait which) {
  // Take the due routines out first: resuming may start or end other routines.
  std::vector<RunningRoutine> due;
  for (auto it = routines_.begin(); it != routines_.end();) {
    auto& p = it->routine.handle().promise();
    // A wait in seconds, even of zero, lasts into a later frame.
    bool ready = p.wait == which && (which != Routine::Wait::Seconds ||
                                     (it->wakeAt <= time_ + 1e-9 && it->waitFrame < frame_));
    if (!it->owner) {
      it = routines_.erase(it);  // the object that ran it is gone
    } else if (ready) {
      due.push_back(std::move(*it));
      it = routines_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& r : due) {
    if (!r.owner) continue;
    Resume(r);
    if (!r.routine.done() && r.owner) routines_.push_back(std::move(r));
  }
}

// ---- objects -------------------------------------------------------------------------

void Engine::SetScene(std::unique_ptr<Scene> scene) {
  std::unique_ptr<Scene> old = std::move(scene_);
  if (old) {
    // OnDisable for everything that was running, then the objects go.
    SwitchOff(*old);
    old->live_ = false;
    old.reset();
  }
  std::erase_if(routines_, [](auto& r) { return !r.owner; });
  std::erase_if(timedRemovals_, [](auto& t) { return !t.object; });
  removals_.clear();
  scene_ = std::move(scene);
  Activate(*scene_);
  for (auto& s : systems_) s->SceneChanged(*this);
  backend_.SceneChanged();
  redraw_ = true;
}

const LayoutSpec& Engine::layout() const {
  const auto& all = scene_->layouts;
  return layout_.index >= 0 && static_cast<size_t>(layout_.index) < all.size() ? all[layout_.index]
                                                                               : kFixedLayout;
}

void Engine::UpdateLayout(bool force) {
  Vec2 screen = backend_.ScreenSize();
  // A minimised window keeps what it had.
  if (screen.x <= 0 || screen.y <= 0) return;
  float ppp = backend_.PixelsPerPoint();
  LayoutChoice choice = ChooseLayout(scene_->layouts, screen * (1 / (ppp > 0 ? ppp : 1)));
  bool changed = force || choice.index != layout_.index || choice.reference != layout_.reference;
  layout_ = choice;
  camera_.SetReferenceSize(choice.reference);
  if (!changed) return;
  std::vector<Object*> roots;
  for (auto& r : scene_->roots_) roots.push_back(r.get());
  const bool live = scene_->live_;
  PlaceScene(roots, static_cast<size_t>(choice.index), choice.reference, !live);
  if (!live) return;
  for (auto& s : systems_) s->LayoutChanged(*this);
  redraw_ = true;
}

void Engine::Activate(Scene& scene) {
  UpdateLayout(true);
  scene.live_ = true;
  std::vector<ObjectRef> roots;
  for (auto& r : scene.roots_) roots.push_back(r->ref());
  for (auto& r : roots)
    if (Object* o = r.get()) o->RefreshLiveState();
}

Object& Engine::AddToScene(std::unique_ptr<Object> object) {
  return scene_->AddRoot(std::move(object));
}

Object& Engine::Instantiate(const Object& tpl, Object* parent) {
  auto copy = tpl.Clone();
  // A template from outside the scene was never placed for the layout on screen.
  if (!tpl.scene())
    PlaceScene({copy.get()}, static_cast<size_t>(layout_.index), layout_.reference, true);
  if (parent) return parent->AddChild(std::move(copy));
  return scene_->AddRoot(std::move(copy));
}

void Engine::Destroy(Object* object, double delay) {
  if (!object) return;
  if (delay > 0) {
    timedRemovals_.push_back({object->ref(), time_ + delay});
    return;
  }
  if (object->pendingDestroy_) return;
  removals_.push_back(object->ref());
  object->pendingDestroy_ = true;
}

void Engine::DestroyNow(Object* object) {
  if (!object) return;
  ObjectRef ref = object->ref();
  // Switch everything in the subtree off first; callbacks may not touch it afterwards.
  std::vector<Object*> stack{object};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    o->pendingDestroy_ = true;
    for (auto& c : o->components_)
      if (c->live_) {
        c->live_ = false;
        c->OnDisable();
      }
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
  if (Object* o = ref.get()) {
    std::unique_ptr<Object> owned = o->DetachFromParent();
    owned.reset();  // a template or a free object without owner is not ours to delete
  }
  redraw_ = true;
}

void Engine::ApplyRemovals() {
  // Removals asked for by OnDisable during this pass are handled in the same pass.
  while (!removals_.empty()) {
    auto batch = std::move(removals_);
    removals_.clear();
    for (auto& r : batch)
      if (Object* o = r.get()) DestroyNow(o);
  }
}

// ---- scene loading ------------------------------------------------------------------

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<SceneLoad>();
  op->name = name;
  AbandonPendingLoad(name);
  load_ = std::make_unique<PendingLoad>();
  load_->op = op;
  return op;
}

namespace {
bool ValidSceneName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}
}  // namespace

void Engine::StepLoad() {
  if (!load_) return;
  PendingLoad& l = *load_;
  // Three frames: read and parse, build and configure, then switch.
  try {
    if (l.stage == 0) {
      if (!ValidSceneName(l.op->name)) throw ContentError("no scene named '" + l.op->name + "'");
      if (!resources_.catalogueLoaded()) resources_.LoadCatalogue();
      l.doc = ReadJsonFile(resources_.contentDir() + "/scenes/" + l.op->name + ".json");
      l.op->progress = 0.4f;
      l.stage = 1;
      return;
    }
    if (l.stage == 1) {
      l.scene = BuildScene(l.doc, resources_.contentDir() + "/scenes/" + l.op->name + ".json",
                           resources_);
      if (l.scene->name().empty()) l.scene->name_ = l.op->name;
      l.op->progress = 0.9f;
      l.stage = 2;
      return;
    }
  } catch (const ContentError& e) {
    l.op->error = e.what();
    l.op->done = true;
    loadFailure_ = e.what();
    log::Error(e.what());
    load_.reset();
    return;
  }
  auto scene = std::move(l.scene);
  auto op = l.op;
  load_.reset();
  op->progress = 1.f;
  op->done = true;
  SetScene(std::move(scene));
}

void Engine::LoadSceneNow(const std::string& name) {
  if (!ValidSceneName(name)) throw ContentError("no scene named '" + name + "'");
  if (!resources_.catalogueLoaded()) resources_.LoadCatalogue();
  auto scene = LoadSceneFile(resources_.contentDir() + "/scenes/" + name + ".json", resources_);
  if (scene->name().empty()) scene->name_ = name;
  AbandonPendingLoad(name);  // it must not replace this scene later
  SetScene(std::move(scene));
}

void Engine::AbandonPendingLoad(const std::string& byName) {
  if (!load_) return;
  // Only the latest load switches the scene; whoever waits on an earlier one must still
  // see it end.
  load_->op->error = "replaced by a load of '" + byName + "'";
  load_->op->done = true;
  load_.reset();
}

// ---- drawing ------------------------------------------------------------------------

class ListBuilder final : public DrawSink {
 public:
  explicit ListBuilder(std::vector<DrawCmd>& out) : out_(out) {}
  void Add(DrawCmd cmd) override {
    cmd.order = order_++;
    if (clipped_) {
      cmd.clip = cmd.clipped ? cmd.clip.Intersect(clip_) : clip_;
      cmd.clipped = true;
    }
    cmd.source = source_;
    out_.push_back(std::move(cmd));
  }
  void Walk(const Object& o) {
    if (!o.activeSelf() || o.pendingDestroy()) return;
    bool savedClipped = clipped_;
    Rect savedClip = clip_;
    source_ = o.ref();
    for (auto& c : o.components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (const Clipper* clipper = c->clipper_) {
        Rect r;
        if (clipper->ClipRect(r)) {
          clip_ = clipped_ ? clip_.Intersect(r) : r;
          clipped_ = true;
        }
      }
      if (const Drawable* d = c->drawable_) {
        source_ = o.ref();
        d->EmitDraw(*this);
      }
    }
    for (size_t i = 0; i < o.childCount(); ++i) Walk(*o.child(i));
    clipped_ = savedClipped;
    clip_ = savedClip;
  }

 private:
  std::vector<DrawCmd>& out_;
  uint32_t order_ = 0;
  bool clipped_ = false;
  Rect clip_{};
  ObjectRef source_;
};

void Engine::BuildDrawList() {
  std::vector<DrawCmd>& cmds = draw_.cmds;
  cmds.clear();
  draw_.referenceSize = camera_.referenceSize();
  draw_.photoArea = photoArea_.Empty() ? camera_.worldArea() : photoArea_;
  ListBuilder builder(cmds);
  for (size_t i = 0; i < scene_->rootCount(); ++i) builder.Walk(*scene_->root(i));
  auto byDepth = [](const DrawCmd& a, const DrawCmd& b) { return a.depth < b.depth; };
  if (std::is_sorted(cmds.begin(), cmds.end(), byDepth)) return;
  // Sort small keys, not the commands: depth, then hierarchy order, which is what a
  // stable sort by depth gives. Then move each command once.
  drawOrder_.clear();
  for (uint32_t i = 0; i < cmds.size(); ++i)
    drawOrder_.emplace_back(std::isnan(cmds[i].depth) ? 0.f : cmds[i].depth, i);
  std::sort(drawOrder_.begin(), drawOrder_.end());
  drawScratch_.clear();
  drawScratch_.reserve(cmds.size());
  for (auto& [depth, i] : drawOrder_) drawScratch_.push_back(std::move(cmds[i]));
  cmds.swap(drawScratch_);
  drawScratch_.clear();
}

}  // namespace pw
