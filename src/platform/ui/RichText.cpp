/*
 * Turns label markup into runs of one style each, in a single pass from left to right. Run gathers
 * characters in pending_ and offers what stands between a < and the next > to Apply, which either
 * changes style_ or refuses. An opening tag saves the style it replaces on open_, and Close goes
 * back to it. Flush has to come before a change of style_, because pending_ holds text of the old
 * style. StripRichText uses the same parse and keeps just the letters, so both agree on what
 * counts as markup.
 */
#include "platform/ui/RichText.h"

#include <charconv>
#include <optional>

namespace tx {
namespace {

enum class Tag { Bold, Italic, Color, Size };

// The whole style in force before the tag opened, so closing it restores that style without
// undoing single attributes.
struct OpenTag {
  Tag tag;
  TextStyle before;
};

std::optional<Color> ParseHexColor(std::string_view v) {
  if ((v.size() != 7 && v.size() != 9) || v[0] != '#') return std::nullopt;
  unsigned value = 0;
  auto [end, ec] = std::from_chars(v.data() + 1, v.data() + v.size(), value, 16);
  if (ec != std::errc{} || end != v.data() + v.size()) return std::nullopt;
  if (v.size() == 7) return Color::FromRgb(value);
  // Eight digits carry alpha in the low byte: #ff000080 gives the colour 0xff0000 and alpha 128 /
  // 255, about 0.5.
  return Color::FromRgb(value >> 8, (value & 0xFF) / 255.0f);
}

std::optional<float> ParseSize(std::string_view v) {
  float size = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
  // Written as a negation so that NaN, which from_chars can read, is refused along with zero and
  // negative sizes.
  if (ec != std::errc{} || end != v.data() + v.size() || !(size > 0)) return std::nullopt;
  return size;
}

class Parser {
 public:
  Parser(std::string_view text, const TextStyle& base) : text_(text), style_(base) {}

  std::vector<TextRun> Run() {
    std::size_t i = 0;
    while (i < text_.size()) {
      if (text_[i] == '<') {
        const std::size_t close = text_.find('>', i);
        if (close != std::string_view::npos && Apply(text_.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      // A refused < counts as one plain character and the scan resumes right behind it, so a stray
      // < does not swallow a real tag that follows.
      pending_ += text_[i++];
    }
    Flush();
    return std::move(runs_);
  }

 private:
  // Applies one tag body (between < and >); false when it is not markup we know.
  bool Apply(std::string_view body) {
    if (!body.empty() && body[0] == '/') return Close(body.substr(1));
    const std::size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
    TextStyle next = style_;
    Tag tag;
    if (name == "b" && eq == std::string_view::npos) {
      tag = Tag::Bold;
      next.bold = true;
    } else if (name == "i" && eq == std::string_view::npos) {
      tag = Tag::Italic;
      next.italic = true;
    } else if (name == "color") {
      auto c = ParseHexColor(value);
      if (!c) return false;
      tag = Tag::Color;
      next.color = *c;
    } else if (name == "size") {
      auto s = ParseSize(value);
      if (!s) return false;
      tag = Tag::Size;
      next.size = *s;
    } else {
      return false;
    }
    Flush();
    open_.push_back({tag, style_});
    style_ = next;
    return true;
  }

  bool Close(std::string_view name) {
    Tag tag;
    if (name == "b") tag = Tag::Bold;
    else if (name == "i") tag = Tag::Italic;
    else if (name == "color") tag = Tag::Color;
    else if (name == "size") tag = Tag::Size;
    else return false;
    // Closes the innermost open tag of that kind, with the ones opened inside it.
    for (std::size_t k = open_.size(); k-- > 0;) {
      if (open_[k].tag != tag) continue;
      Flush();
      // With bold opened first and italic inside it, closing bold stops at k = 0: the style from
      // before bold returns and both entries go, so a later closing italic stays as text.
      style_ = open_[k].before;
      open_.resize(k);
      return true;
    }
    return false;
  }

  void Flush() {
    if (pending_.empty()) return;
    if (!runs_.empty() && runs_.back().style == style_) runs_.back().text += pending_;
    else runs_.push_back({std::move(pending_), style_});
    pending_.clear();
  }

  std::string_view text_;
  TextStyle style_;
  std::string pending_;
  std::vector<OpenTag> open_;
  std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
  return Parser(text, base).Run();
}

std::string StripRichText(std::string_view text) {
  std::string plain;
  for (const TextRun& run : ParseRichText(text, {})) plain += run.text;
  return plain;
}

}  // namespace tx
