/*
 * Turns stored note markup into one short line of plain text. A single forward scan alternates
 * between runs of text and the next "<", and decides for that "<" whether it opens a known
 * element, which is dropped, an autolink, whose address is kept, or is text the user wrote.
 * Visible text passes through one appending lambda that folds white space and counts characters,
 * so the length limit and the pending space carry over from run to run. A last step trims what the
 * length cut left incomplete.
 */
#include "dbapi/preview.h"

#include <array>
#include <initializer_list>

#include "core/text.h"

namespace corvella {
namespace {

// Range tests do not depend on the locale, and the bytes of a multi-byte character count as
// non-word.
bool isWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Tags that end a block or break a line read as a space; every other tag as nothing.
bool endsBlock(std::string_view tag) {
  static constexpr std::array<std::string_view, 13> kNames = {
      "br", "/p", "/div", "/h1", "/h2", "/h3", "/h4", "/h5", "/h6", "/li", "/tr", "/td", "hr"};
  // The byte after the name must not be a word byte: "br/" and "br class" match, while "/pre" does
  // not match "/p".
  for (std::string_view name : kNames)
    if (tag.size() >= name.size() && equalsIgnoringAsciiCase(tag.substr(0, name.size()), name) &&
        (tag.size() == name.size() || !isWordByte(tag[name.size()])))
      return true;
  return false;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Lengths first: this runs for every tag of every listed note's first lines.
bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  for (std::string_view known : names)
    if (known.size() == name.size() && equalsIgnoringAsciiCase(name, known)) return true;
  return false;
}

// The elements of the note content format; any other "<…>" is text the user
// wrote, as the editor shows it.
bool isFormatElement(std::string_view name) {
  return isOneOf(name, {"a", "article", "b", "blockquote", "br", "center", "code", "div", "em", "font", "h1", "h2", "h3",
                        "h4", "h5", "h6", "hr", "i", "img", "input", "li", "ol", "p", "pre", "s", "section", "span",
                        "strike", "strong", "sub", "sup", "table", "tbody", "td", "tfoot", "th", "thead", "tr", "u",
                        "ul"});
}

// Elements of web pages that notes may hold; the editor renders them where
// the text closes them.
bool isWebElement(std::string_view name) {
  return isOneOf(name, {"abbr", "acronym", "address", "area", "aside", "audio", "bdi", "bdo", "big", "blink",
                        "canvas", "caption", "cite", "col", "colgroup", "data", "datalist", "dd", "del", "details",
                        "dfn", "dialog", "dir", "dl", "dt", "fieldset", "figcaption", "figure", "footer", "header",
                        "hgroup", "ins", "kbd", "label", "legend", "main", "map", "mark", "marquee", "menu",
                        "menuitem", "meter", "nav", "nobr", "optgroup", "option", "output", "picture", "progress", "q",
                        "rp", "rt", "ruby", "samp", "search", "small", "source", "spacer", "summary", "time",
                        "track", "tt", "var", "video", "wbr"});
}

// Finds a closing tag by its name alone, without asking for its ">", so one cut off right after
// the name at the end of the markup still counts. The word-byte test keeps "</delta" from closing
// "del".
bool closedLater(std::string_view markup, std::string_view name, std::size_t from) {
  for (std::size_t at = markup.find("</", from); at != std::string_view::npos; at = markup.find("</", at + 2))
    if (at + 2 + name.size() <= markup.size() && equalsIgnoringAsciiCase(markup.substr(at + 2, name.size()), name) &&
        (at + 2 + name.size() == markup.size() || !isWordByte(markup[at + 2 + name.size()])))
      return true;
  return false;
}

// Whether "<" at `open` starts a tag of an element the editor shows as markup.
bool opensElement(std::string_view markup, std::size_t open) {
  std::size_t at = open + 1;
  const bool closing = at < markup.size() && markup[at] == '/';
  if (closing) ++at;
  // Digits count only after a first letter, so "h1" is a name while "<3" has none and stays text.
  std::size_t end = at;
  while (end < markup.size() && (isAsciiLetter(markup[end]) || (end > at && markup[end] >= '0' && markup[end] <= '9'))) ++end;
  if (end == at || (end < markup.size() && markup[end] != '>' && markup[end] != '/' && markup[end] != ' ' &&
                    markup[end] != '\t' && markup[end] != '\n' && markup[end] != '\r'))
    return false;
  const std::string_view name = markup.substr(at, end - at);
  if (isFormatElement(name)) return true;
  if (!isWebElement(name)) return false;
  // These five elements have no closing tag to look for, so they count on their own. The others
  // need one further on: "<time> left" stays text unless "</time" follows.
  return closing || isOneOf(name, {"area", "col", "source", "track", "wbr"}) || closedLater(markup, name, end);
}

// A Markdown autolink's address ("<https://…>", "<name@host>") between `open`
// and `close`, or empty.
std::string_view autolinkAddress(std::string_view markup, std::size_t open, std::size_t close) {
  const std::string_view inner = markup.substr(open + 1, close - open - 1);
  if (inner.empty() || inner.find_first_of(" \t\r\n<") != std::string_view::npos) return {};
  const std::size_t colon = inner.find(':');
  // The scheme before the colon must be 2 to 32 characters long and start with a letter, so
  // "<c:x>" is not a link.
  if (colon != std::string_view::npos && colon >= 2 && colon <= 32 && isAsciiLetter(inner[0])) {
    bool scheme = true;
    // isWordByte admits "_", which a scheme may not contain, hence the separate test.
    for (std::size_t i = 1; i < colon; ++i)
      scheme = scheme && (isWordByte(inner[i]) || inner[i] == '+' || inner[i] == '.' || inner[i] == '-') && inner[i] != '_';
    if (scheme) return inner;
  }
  const std::size_t at = inner.find('@');
  // Without a colon, something must stand on both sides of the "@": "a@b" passes, "@b" and "a@" do
  // not.
  if (colon == std::string_view::npos && at != std::string_view::npos && at > 0 && at + 1 < inner.size()) return inner;
  return {};
}

bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A character reference's opening that the cut left without its ";".
std::size_t unfinishedReference(std::string_view text) {
  // Only the last "&" can be incomplete. For "a &am" the result is 2, the length to keep; in "a
  // &amp;" the ";" ends the loop and the whole length is kept.
  const std::size_t amp = text.rfind('&');
  if (amp == std::string_view::npos) return text.size();
  for (std::size_t i = amp + 1; i < text.size(); ++i)
    if (!isWordByte(text[i]) && text[i] != '#') return text.size();
  return amp;
}

}  // namespace

std::string notePreview(std::string_view markup) {
  std::string out;
  std::size_t characters = 0;
  // A space is noted here and written only when a visible character follows, so runs fold into one
  // and the end gets none.
  bool pendingSpace = false;
  auto append = [&](std::string_view piece) {
    for (std::size_t i = 0; i < piece.size() && characters < kPreviewLength;) {
      // Printable ASCII, most of every preview, is never white space.
      if (const auto c = static_cast<unsigned char>(piece[i]); c > ' ' && c < 0x80 && !pendingSpace) {
        out += piece[i++];
        ++characters;
        continue;
      }
      if (std::size_t space = unicodeSpaceLength(piece, i)) {
        // White space before the first visible character is dropped.
        pendingSpace = !out.empty();
        i += space;
        continue;
      }
      if (pendingSpace) {
        out += ' ';
        ++characters;
        pendingSpace = false;
        // The space counts too: after 199 characters it is the 200th, and the character behind it
        // no longer fits. The trim at the end then removes it.
        if (characters == kPreviewLength) break;
      }
      // Takes a lead byte with its continuation bytes as one character, so the limit never splits
      // a UTF-8 sequence.
      std::size_t end = i + 1;
      while (end < piece.size() && isUtf8Continuation(piece[end])) ++end;
      out.append(piece.substr(i, end - i));
      ++characters;
      i = end;
    }
  };

  for (std::size_t i = 0; i < markup.size() && characters < kPreviewLength;) {
    const std::size_t open = markup.find('<', i);
    if (open == std::string_view::npos) {
      append(markup.substr(i));
      break;
    }
    append(markup.substr(i, open - i));
    const std::size_t close = markup.find('>', open);
    const bool element = opensElement(markup, open);
    if (close == std::string_view::npos) {
      // A tag the read cut off shows nothing; a "<" that opens no tag is text.
      const bool cutTag = element || (open + 1 == markup.size());
      if (!cutTag) append(markup.substr(open));
      break;
    }
    if (element) {
      // Sets the same flag as white space does, so "</p> <p>" gives one space, not two.
      if (endsBlock(markup.substr(open + 1, close - open - 1))) pendingSpace = !out.empty();
      i = close + 1;
    } else if (const std::string_view address = autolinkAddress(markup, open, close); !address.empty()) {
      append(address);
      i = close + 1;
    } else {
      // Consumes only the "<", so tags behind it are still recognised: "<x <b>y</b>" reads as "<x
      // y".
      append("<");
      i = open + 1;
    }
  }
  // Text below the limit was not cut here, so an "&" at its end stays. Removing a reference can
  // bare a space, which is why the spaces go second: "one &am" becomes "one ", then "one".
  if (characters == kPreviewLength) {
    out.resize(unfinishedReference(out));
    while (!out.empty() && out.back() == ' ') out.pop_back();
  }
  return out;
}

}  // namespace corvella
