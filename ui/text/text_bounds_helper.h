#pragma once

#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
class TextMesh;
}

namespace game {

// Fits a text into a width in world units for a text mesh, which neither wraps nor cuts by itself:
// line breaks go in after the last space of a line, words too long for a line are hyphenated,
// rich-text tags take no room (a quad takes its size), and a text longer than the allowed lines is
// cut, with "..." when asked. Characters measure with the glyph advances of the mesh's own font at
// the mesh's character size and world scale, so the result fits the mesh where it stands.
class TextBoundsHelper {
 public:
  TextBoundsHelper() = delete;

  // The interval the shorter overloads pass: no line ends with an ellipsis of its own.
  static constexpr int kNoEllipsisInterval = INT_MAX;

  // A rich-text tag found at a position.
  struct Tag {
    std::size_t length = 0;  // from its '<' to its '>' inclusive
    float width = 0.0f;      // a quad's size in font units; 0 for every other tag
    bool closing = false;
    std::u32string_view text;
  };

  // No line limit, cut texts end with "...".
  [[nodiscard]] static std::string GetTextInBounds(const engine::TextMesh* textMesh, std::string_view text,
                                                   float maxWidth);
  [[nodiscard]] static std::string GetTextInBounds(const engine::TextMesh* textMesh, std::string_view text,
                                                   float maxWidth, int maxLines);
  [[nodiscard]] static std::string GetTextInBounds(const engine::TextMesh* textMesh, std::string_view text,
                                                   float maxWidth, int maxLines, bool addElipses);
  // `maxLines` below 0 means no limit (0 reads as 1). Every line whose number is a multiple of
  // `endLineWithElipsesInterval` is ended with an ellipsis when the next line begins. A wrap leaves
  // " \n", a hyphenation "-\n". A line too narrow for two characters and a hyphen logs a warning and
  // answers the text with the breaks made so far.
  [[nodiscard]] static std::string GetTextInBounds(const engine::TextMesh* textMesh, std::string_view text,
                                                   float maxWidth, int maxLines, bool addElipses,
                                                   int endLineWithElipsesInterval);

  // The world width of the mesh's rendered text, measured with its transform turned to no rotation;
  // 0 without a mesh or renderer.
  [[nodiscard]] static float GetTextMeshWidth(engine::TextMesh* textMesh);

  // Back to one line: every "-\n" removed, every " \n" turned into " ".
  [[nodiscard]] static std::string UndoMultilineTransform(std::string_view text);

  // The tag that starts at `charIndex`: a '<' up to the first '>' after it, with no other '<'
  // between (then the later '<' starts the tag). False, and `tag` untouched, when none starts there.
  static bool EvaluateTag(std::u32string_view text, std::size_t charIndex, Tag* tag);
  // The same scan on UTF-8 text: the distance from the '<' to the tag's '>', or 0 when no tag starts
  // at `charIndex`.
  [[nodiscard]] static std::size_t SkipToEndOfTag(std::string_view text, std::size_t charIndex);
};

}  // namespace game
