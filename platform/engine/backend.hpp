#pragma once
// What the engine needs from a platform: a small table of operations. The headless
// backend implements it for tests; the SDL backend for the real game.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/draw.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/picture.hpp"
#include "platform/engine/timefmt.hpp"

namespace pw {

class Backend {
 public:
  virtual ~Backend() = default;

  /// Collects what happened since the previous frame.
  virtual void PollInput(Input& input) = 0;
  /// Shows the frame. The list is complete each time; a backend may skip drawing when it
  /// looks the same as the last one.
  virtual void Present(const DrawList& list) = 0;
  /// Window size in device pixels.
  virtual Vec2 ScreenSize() const = 0;
  /// Device pixels per point (a CSS pixel in a browser; a screen coordinate on the
  /// desktop): 3 on a phone of three pixels per point. A finger needs 44 points.
  virtual float PixelsPerPoint() const { return 1; }
  virtual LocalTime Now() const = 0;

  /// The photo of what was last presented: its photo area (DrawList::photoArea) at 1920 x
  /// 1080 pixels, or 1080 x 1920 for an upright one; nothing if it cannot draw.
  virtual std::optional<Image> CaptureCanvas() = 0;

  /// The picture commands of `list` drawn away from the screen into a `width` x `height`
  /// image showing `area` (world units), or nothing if this platform cannot.
  virtual std::optional<Image> RenderOffscreen(const DrawList& list, Rect area, int width,
                                               int height) {
    (void)list, (void)area, (void)width, (void)height;
    return std::nullopt;
  }
  /// Writes `image` as a PNG file, replacing the file atomically; `note`, a line of text,
  /// goes inside the file (ReadImageFile gives it back). Returns an error text, empty on
  /// success.
  virtual std::string WriteImageFile(const Image& image, const std::string& path,
                                     std::string_view note) {
    (void)image, (void)path, (void)note;
    return "this platform writes no pictures";
  }
  /// Hands a file to the player to keep (a backup of her dolls): on the desktop it is
  /// written into her downloads folder (never over a file there), in a browser it is
  /// downloaded. Returns where it went, for the message, or an error text in `error`.
  virtual std::string OfferDownload(const std::string& fileName, std::string_view bytes,
                                    std::string* error) {
    (void)fileName, (void)bytes;
    *error = "this platform cannot hand out files";
    return {};
  }
  /// Whether the platform can ask the player for a file to open (a browser's file picker).
  /// Where it cannot, files are dropped on the window.
  virtual bool CanPickFiles() const { return false; }
  /// Opens the file picker; the file the player chooses arrives later among
  /// Input::droppedFiles, as if dropped on the window.
  virtual void PickFile() {}
  /// Reads a PNG or JPG file (as written by WriteImageFile) into pixels, and its note into
  /// `note` (empty when it has none). A picture larger than `maxWidth` x `maxHeight` is
  /// refused from its header, before any pixel is allocated.
  virtual std::optional<Image> ReadImageFile(const std::string& path, int maxWidth, int maxHeight,
                                             std::string* note) {
    (void)path, (void)maxWidth, (void)maxHeight, (void)note;
    return std::nullopt;
  }

  /// Whether another window of the game holds the saved dolls (a second browser tab), so
  /// that nothing written now would be kept. That window may close later, and this one
  /// then takes them over (Input::dataReplaced).
  virtual bool DataHeldElsewhere() const { return false; }
  /// Whether the game can end itself (close its window). A browser tab cannot: there,
  /// leaving goes back to the menu, and leaving the menu ends the game with the page's
  /// goodbye.
  virtual bool CanQuit() const { return true; }

  /// The address of the web page the game plays in, without its query or fragment: that
  /// address with "#look=" and a look code opens the game with her waiting for a slot.
  /// Empty where the game is no web page.
  virtual std::string PageAddress() const { return {}; }

  virtual void OpenUrl(const std::string& url) = 0;
  /// Puts text on the system clipboard (a platform without one ignores it).
  virtual void SetClipboardText(const std::string& text) { (void)text; }
  /// Whether the on-screen keyboard / text input should be active.
  virtual void SetTextInputActive(bool active) = 0;

  /// Audio: a looping track (returns a handle), stopping it, and one-shot sounds.
  virtual int PlayLoop(const AudioClip& clip, float volume) = 0;
  virtual void StopLoop(int handle) = 0;
  virtual void PlayOnce(const AudioClip& clip, float volume) = 0;

  /// Drops decoded pictures and sounds that nothing refers to any more.
  virtual void DropUnusedCaches() {}
  /// The folder where the backend may keep what it can make again (pictures drawn once,
  /// to be read back the next time); told once, when the engine starts.
  virtual void UseCacheFolder(const std::string& folder) { (void)folder; }
  /// A new scene has become live: what its first frame does not draw may be forgotten
  /// before that frame is drawn.
  virtual void SceneChanged() {}
  /// The languages the player's system asks for, most wanted first (locale names such
  /// as "de_DE.UTF-8" or browser tags such as "pt-BR"). None by default: English.
  virtual std::vector<std::string> PreferredLanguages() const { return {}; }
  /// The game speaks `code` ("en", "ja", "pt_BR") from now on: told once at start and at
  /// every switch, so that the backend can pick fonts and speak it around the game too.
  virtual void LanguageChanged(const std::string& code) { (void)code; }
  /// Where the characters of one line of text end when drawn at `fontSize` (world units):
  /// element i is the width of its first i code points, element 0 is 0. A text field
  /// places its caret and selection with it. A platform that draws no text estimates.
  virtual std::vector<float> TextOffsets(std::string_view utf8, float fontSize) {
    return EstimatedOffsets(utf8, fontSize);
  }
  /// Half the font size for every code point.
  static std::vector<float> EstimatedOffsets(std::string_view utf8, float fontSize) {
    std::vector<float> out{0};
    for (unsigned char c : utf8)
      if ((c & 0xC0) != 0x80) out.push_back(out.back() + fontSize * 0.5f);
    return out;
  }
  /// Whether the player has a keyboard (a desktop, a browser with a mouse), so that hints
  /// such as "Ctrl+V pastes it" make sense; a phone or tablet has none.
  virtual bool HasKeyboard() const { return true; }
  /// Whether something the screen needs is still on its way (the font of the language
  /// just chosen, downloaded by the web page): a script waits for it before going on.
  virtual bool StillLoading() const { return false; }
  /// The texts of `list` that do not fit their boxes as this backend draws them; none
  /// when it cannot tell (it draws no text).
  virtual std::vector<std::string> OverflowingTexts(const DrawList& list) {
    (void)list;
    return {};
  }
  /// A native message box with one button.
  virtual void Alert(const std::string& title, const std::string& message) = 0;
};

}  // namespace pw
