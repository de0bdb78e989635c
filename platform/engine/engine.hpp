#pragma once
// The engine: one live scene, the frame loop, routines, removal, scene loading, input,
// camera, resources, stored settings, the player's language and the data folder.
//
// One frame, in this order:
//   1. the clock advances; input is polled from the backend; a window that asks for
//      another layout (or reference size) has the scene placed for it
//   2. Start for every component that became live since the previous frame
//   3. systems' BeforeUpdate (the UI toolkit turns touches into clicks, drags, typing)
//   4. Update for every live component, in hierarchy order
//   5. routines whose wait in seconds is over; timed removals that are due
//   6. systems' AfterUpdate (tweens and other per-frame widget work)
//   7. the draw list is built and presented
//   8. routines waiting for the end of the frame
//   9. removals asked for during the frame are carried out
//  10. a scene load makes progress; a finished load replaces the scene
//
// Everything runs on the thread that calls Frame(); there is no other thread in the logic.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/backend.hpp"
#include "platform/engine/draw.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/photos.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/settings.hpp"
#include "platform/engine/texts.hpp"

namespace pw {

class Engine;

/// Per-frame hooks for subsystems such as the UI toolkit.
class System {
 public:
  virtual ~System() = default;
  virtual void BeforeUpdate(Engine&) {}
  virtual void AfterUpdate(Engine&) {}
  /// A new scene has just become live.
  virtual void SceneChanged(Engine&) {}
  /// The scene has just been placed for another layout or window shape.
  virtual void LayoutChanged(Engine&) {}
};

/// An asynchronous scene load.
struct SceneLoad {
  std::string name;
  float progress = 0;  ///< 0 to 1
  bool done = false;
  std::string error;  ///< set when the load failed (the old scene stays)
};

/// The game's own state for one run of the game (RunState, model/run_state.hpp). The engine
/// keeps it, so that it lives and dies with the engine and a fresh engine is a fresh game;
/// it never looks inside.
class GameData {
 public:
  virtual ~GameData() = default;
};

struct EngineConfig {
  /// Folder with scenes/, resources/, art/, sound/ (DefaultContentDir() if empty).
  std::string contentDir;
  /// Folder for saves, settings and photo files ($XDG_DATA_HOME/pinwheel-style if empty).
  std::string dataDir;
  /// Settings file name inside the data folder.
  std::string settingsFile = "settings.json";
  /// Folder for files kept only a while, such as a photo waiting to be shared
  /// (DefaultCacheDir() if empty, or dataDir/cache when dataDir is given).
  std::string cacheDir = {};
};

class Engine {
 public:
  /// `photos`: the platform's photo services, made beside the backend (none: NoPhotos).
  Engine(Backend& backend, EngineConfig config = {}, PhotoServices* photos = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine the game runs in (the most recently created one that still exists).
  static Engine& Get();
  static bool Exists();

  // ---- frames and time ----
  /// Runs one frame of `dt` seconds (by default one step of the target frame rate).
  void Frame(double dt = -1);
  /// Runs `n` frames.
  void Frames(int n, double dt = -1);
  double time() const { return time_; }
  double deltaTime() const { return dt_; }
  uint64_t frameCount() const { return frame_; }
  void SetTargetFrameRate(int fps);
  int targetFrameRate() const { return fps_; }

  // ---- scene ----
  Scene& scene() { return *scene_; }
  /// Starts loading the scene file content/scenes/<name>.json; see the frame order.
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  /// Whether a scene load is under way (one stage a frame): its frames are not idle ones.
  bool loading() const { return load_ != nullptr; }
  /// Loads and activates a scene at once (tests and start-up). Throws ContentError.
  void LoadSceneNow(const std::string& name);
  /// Makes `scene` the live scene at once, replacing the current one.
  void SetScene(std::unique_ptr<Scene> scene);
  /// Adds an object tree to the live scene as a root (it becomes live at once).
  Object& AddToScene(std::unique_ptr<Object> object);
  /// Copies `tpl` under `parent` (appended as its last child), or as a scene root.
  Object& Instantiate(const Object& tpl, Object* parent);

  // ---- removal ----
  /// Removes the object and its subtree at the end of this frame, or after `delay`
  /// seconds. Asking twice is harmless.
  void Destroy(Object* object, double delay = 0);
  /// Removes the object and its subtree now.
  void DestroyNow(Object* object);

  // ---- routines ----
  void StartRoutine(Component& owner, Routine routine);
  size_t routineCount() const { return routines_.size(); }

  // ---- input and screen ----
  const Input& input() const { return input_; }
  /// The frame's input for systems that answer it before the components do (the UI
  /// toolkit marks the keys a text field used as taken).
  Input& systemInput() { return input_; }
  Camera& camera() { return camera_; }
  /// The layout the scene is placed for (the fixed 1920 x 1080 one for a scene without
  /// layouts), chosen for the window's size in points.
  const LayoutSpec& layout() const;
  int layoutIndex() const { return layout_.index; }
  /// Points (CSS pixels) per world unit on the window as it is now.
  float pointsPerUnit() const { return layout_.pointsPerUnit; }
  /// The part of the world that a photo of the screen shows (see DrawList::photoArea); an
  /// empty one: the whole reference canvas.
  void SetPhotoArea(Rect world) { photoArea_ = world; }
  const DrawList& drawList() const { return draw_; }

  // ---- services ----
  Backend& backend() { return backend_; }
  PhotoServices& photos() { return *photos_; }
  Resources& resources() { return resources_; }
  Settings& settings() { return *settings_; }
  Texts& texts() { return texts_; }
  /// The language the player chose in Settings ("de", "pt_BR"), or empty to follow the
  /// system: stored under kLanguageKey and applied at once, every screen redrawn.
  void SetLanguage(const std::string& choice);
  /// The player's choice as stored (empty: the system's language).
  std::string languageChoice() const;
  static constexpr const char* kLanguageKey = "language";
  /// The data folder, without a trailing separator.
  const std::string& dataPath() const { return dataPath_; }
  const std::string& cachePath() const { return cachePath_; }
  LocalTime Now() const { return backend_.Now(); }
  std::string FormatNow(std::string_view pattern) const;
  void OpenUrl(const std::string& url) { backend_.OpenUrl(url); }
  /// Unloads authored resources that are no longer in use.
  void UnloadUnusedResources();

  /// A file of the game's own could not be written (the caller logs why, with the path and
  /// the system's reason): the first time in a run, the player is told in the game's words
  /// that what she changes may not be kept.
  void TellUnsavedChanges();
  /// The player has been told already that nothing can be kept (the start-up check).
  void MarkUnsavedChangesTold() { unsavedTold_ = true; }

  /// Why the last scene load failed (the file and the JSON path), empty while none has.
  /// A game cannot go on from there: the scene it asked for does not exist.
  const std::string& loadFailure() const { return loadFailure_; }

  /// Asks the game loop to end after this frame.
  void Quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  void AddSystem(std::unique_ptr<System> system);
  template <class T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  /// The game's state of this run, made by the game on its first use (RunState::Of). It goes
  /// after every scene and object of the engine, so that they can still reach it as they go.
  std::unique_ptr<GameData>& gameData() { return gameData_; }
  /// The handle table of the objects made under this engine.
  detail::HandleWorld& world() { return world_; }

  /// Marks the next frame as needing a redraw even if the draw list looks the same.
  void RequestRedraw() { redraw_ = true; }

  // Used by objects when their components become live.
  void QueueStart(Component& c);

 private:
  struct RunningRoutine {
    ObjectRef owner;
    Routine routine;
    double wakeAt = 0;
    uint64_t waitFrame = 0;  ///< the frame in which it started waiting
  };
  struct TimedDestroy {
    ObjectRef object;
    double at = 0;
  };
  void RunStarts();
  void RunUpdates();
  void ResumeRoutines(Routine::Wait which);
  void Resume(RunningRoutine& r);
  void ApplyRemovals();
  void StepLoad();
  void AbandonPendingLoad(const std::string& byName);
  void BuildDrawList();
  void Activate(Scene& scene);
  /// Chooses the layout for the window; places the scene again when it changed (or when
  /// `force`), telling the layout-aware components unless the scene is not live yet.
  void UpdateLayout(bool force);
  static void SwitchOff(Scene& scene);

  // First, so that they go last: every object of the engine is gone before its handle
  // table, and the game's state outlives them all.
  detail::HandleWorld world_;
  std::unique_ptr<GameData> gameData_;
  Backend& backend_;
  NoPhotos noPhotos_;
  PhotoServices* photos_;
  Resources resources_;
  std::unique_ptr<Settings> settings_;
  Texts texts_;
  std::string toldLanguage_;  // what the backend was last told the game speaks
  std::string dataPath_;
  std::string cachePath_;
  std::unique_ptr<Scene> scene_;
  std::vector<std::unique_ptr<System>> systems_;
  std::vector<Ref<Component>> startQueue_;
  // Scratch lists kept between frames so that a frame allocates nothing.
  std::vector<Ref<Component>> updateList_;
  std::vector<std::pair<float, uint32_t>> drawOrder_;
  std::vector<DrawCmd> drawScratch_;
  std::vector<RunningRoutine> routines_;
  std::vector<ObjectRef> removals_;
  std::vector<TimedDestroy> timedRemovals_;
  struct PendingLoad;
  std::unique_ptr<PendingLoad> load_;
  Input input_;
  Camera camera_;
  LayoutChoice layout_;
  Rect photoArea_{};
  DrawList draw_;
  double time_ = 0;
  double dt_ = 0;
  uint64_t frame_ = 0;
  int fps_ = 60;
  bool quit_ = false;
  std::string loadFailure_;
  bool redraw_ = true;
  bool unsavedTold_ = false;
  Engine* previous_ = nullptr;
};

/// The user's home folder: $HOME, else the password database's entry (never a shared
/// folder such as /tmp); empty when neither knows it.
std::string HomeDir();
/// An XDG user folder, by its name in user-dirs.dirs ("PICTURES", "DOWNLOAD"):
/// $XDG_<name>_DIR when it holds an absolute path, else that line of user-dirs.dirs in
/// $XDG_CONFIG_HOME (default ~/.config), else empty. Trailing slashes are dropped.
std::string XdgUserDir(std::string_view name);
/// The folder XDG_<name>_DIR names in the text of a user-dirs.dirs file ("$HOME/..." or an
/// absolute path), or empty text when it holds no usable entry.
std::string UserDirFromUserDirs(const std::string& text, std::string_view name,
                                const std::string& home);
/// The data folder for the game: $XDG_DATA_HOME/pinwheel-style (default
/// ~/.local/share/pinwheel-style).
std::string DefaultDataDir();
/// The cache folder for the game: $XDG_CACHE_HOME/pinwheel-style (default
/// ~/.cache/pinwheel-style).
std::string DefaultCacheDir();

}  // namespace pw
