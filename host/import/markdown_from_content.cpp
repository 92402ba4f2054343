/*
 * Converts a note's HTML content to Markdown by parsing it with libxml and walking the tree. The
 * children of a container are first split into lines; runs of text or task lines become
 * paragraphs, block elements become blocks of their own, and a div or quote goes through the same
 * steps for its children. Inline pieces are escaped as they are written, and the start of a line
 * is escaped once the line is assembled. Formatting with no sure Markdown form stays as HTML tags.
 * Note and attachment targets come from the caller's callbacks, and a link without a target keeps
 * only its text.
 */
#include "import/markdown_from_content.h"
#include "import/xml_nodes.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/text.h"

namespace corvella {

namespace {

bool isElement(const xmlNode* n, std::string_view name) { return n->type == XML_ELEMENT_NODE && nameOf(n) == name; }

bool isCheckbox(const xmlNode* n) { return isElement(n, "input") && lowerAscii(attribute(n, "type")) == "checkbox"; }

// The attribute's presence is what counts, so even checked="false" is a ticked box, as in HTML.
bool isChecked(const xmlNode* n) { return xmlHasProp(n, reinterpret_cast<const xmlChar*>("checked")) != nullptr; }

// Bytes of multi-byte UTF-8 characters count as word bytes. The cast matters: isalnum is undefined
// for a negative char.
bool isWordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) & 0x80); }

// Markup that Markdown reads anywhere in a line. "&" only where it could
// start a character reference; ":", "." and "@" only where a bare web or
// mail address would become a link ("https://", "www.", "name@host").
std::string escapeInline(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A line end left in the text would start a new Markdown line, which could break a heading,
    // list item or table row.
    if (c == '\n' || c == '\r' || c == '\t') {
      out += ' ';
      continue;
    }
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    const char before = i > 0 ? text[i - 1] : '\0';
    // "a & b" stays as it is, while "&lt" and "&#" get a backslash so they show as typed.
    const bool reference = c == '&' && (std::isalnum(static_cast<unsigned char>(next)) || next == '#');
    const bool address = (c == ':' && text.substr(i, 3) == "://") ||
                         (c == '.' && i >= 3 && lowerAscii(text.substr(i - 3, 3)) == "www" && (i == 3 || !isWordByte(text[i - 4]))) ||
                         (c == '@' && (isWordByte(before) || std::string_view("._-+").find(before) != std::string_view::npos) &&
                          before != '\0');
    if (reference || address || std::string_view("\\`*_[]<#|~").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

// What only counts at the start of a line: a list marker, a quote, a
// setext underline, an ordered list's "1." or "1)". Leading blanks would
// indent the line into code, and the reader drops them anyway.
std::string escapeLineStart(std::string line) {
  // Runs after escapeInline; the other way round, the backslash added here would itself be
  // escaped.
  const auto first = line.find_first_not_of(" \t");
  line.erase(0, first == std::string::npos ? line.size() : first);
  if (line.empty()) return line;
  // "*" and "#" are left out on purpose: escapeInline has dealt with those in text, and a leading
  // "**" written by emphasis() must keep its meaning.
  if (std::string_view("-+=>").find(line[0]) != std::string_view::npos) return "\\" + line;
  std::size_t digits = 0;
  while (digits < line.size() && digits < 10 && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
  // The backslash goes before the dot or bracket because Markdown cannot escape a digit: "12) x"
  // becomes "12\) x".
  if (digits > 0 && digits < line.size() && (line[digits] == '.' || line[digits] == ')')) line.insert(digits, "\\");
  return line;
}

// The first code point of UTF-8 text, or of its end.
char32_t codePointAt(std::string_view text, bool last) {
  if (text.empty()) return 0;
  std::size_t at = 0;
  if (last) {
    // Continuation bytes have the form 10xxxxxx, so stepping back over them lands on the last
    // character's lead byte.
    at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  }
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
  // bytes. For 0xC3 0xA9 that is 3, then (3 << 6) | 0x29 = 0xE9. The loop stops at the end of the
  // text if the sequence is cut short.
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 1; k <= extra && at + k < text.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
  return cp;
}

// Punctuation or white space next to a "*" or "~~" changes whether it opens
// or closes; Markdown's rules for that are only sure with letters and digits.
bool isLetterOrDigit(char32_t c) {
  if (c < 0x80) return std::isalnum(static_cast<int>(c)) != 0;
  if (c == 0xA0 || (c >= 0xA1 && c <= 0xBF) || c == 0xD7 || c == 0xF7) return false;
  // Blocks of general, CJK and full-width punctuation, which include dashes and curly quotes.
  // Saying no costs little, since emphasis() then writes HTML tags in place of the marks.
  if ((c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE30 && c <= 0xFE4F) ||
      (c >= 0xFF00 && c <= 0xFF0F))
    return false;
  return true;
}

// The non-breaking space as UTF-8: white space to Markdown's emphasis rules.
constexpr std::string_view kNbsp = "\xc2\xa0";

// Splits the blanks at either end off an inline element's Markdown, since
// "** bold **" is no emphasis.
struct Padded {
  // Joined in order, the three parts give the original text. If it was all blanks, they are all in
  // `before` and `inner` is empty.
  std::string before, inner, after;
};

Padded padOf(std::string inner) {
  Padded out;
  auto blankAtStart = [&](const std::string& s) {
    if (s.starts_with(" ")) return std::size_t{1};
    if (s.starts_with(kNbsp)) return kNbsp.size();
    return std::size_t{0};
  };
  auto blankAtEnd = [&](const std::string& s) {
    if (s.ends_with(" ")) return std::size_t{1};
    if (s.ends_with(kNbsp)) return kNbsp.size();
    return std::size_t{0};
  };
  // One blank at a time, so ordinary and non-breaking ones may come in any mix.
  for (std::size_t n; (n = blankAtStart(inner)) > 0;) {
    out.before += inner.substr(0, n);
    inner.erase(0, n);
  }
  for (std::size_t n; (n = blankAtEnd(inner)) > 0;) {
    // Blanks are taken from the end backwards, so each goes in front of those already taken to
    // keep their order.
    out.after.insert(0, inner.substr(inner.size() - n));
    inner.resize(inner.size() - n);
  }
  out.inner = std::move(inner);
  return out;
}

// Works byte by byte, so a two-byte letter gives two codes. "/" is kept to separate folders, a
// blank becomes %20, and "(" becomes %28 because a bare bracket could end the link. "%" is coded
// too, so the path must not be encoded already.
std::string percentEncoded(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : path) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || std::string_view("-._~/!$'*+,;=:@").find(c) != std::string_view::npos) {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    }
  }
  return out;
}

// A web address as a link destination: in angle brackets when it holds
// what would end a bare one.
std::string webDestination(std::string_view url) {
  if (url.find_first_of(" ()<>\\") == std::string_view::npos) return std::string(url);
  std::string out = "<";
  for (char c : url) {
    if (c == '<' || c == '>' || c == '\\') out += '\\';
    out += c;
  }
  return out + ">";
}

bool isWebAddress(std::string_view href) {
  const std::string lower = lowerAscii(href.substr(0, std::min<std::size_t>(href.size(), 8)));
  return lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:");
}

constexpr std::string_view kNotePrefix = "/dashboard?note=";
constexpr std::string_view kAttachmentPrefix = "/attachments/";

// An attribute of HTML kept in the Markdown. "#" is a reference too: the
// vault reader would take "#ff0000" after a blank for a tag.
std::string attributeEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '"') out += "&quot;";
    else if (c == '#') out += "&#35;";
    else if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else out += c;
  }
  return out;
}

std::string repeated(std::string_view what, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += what;
  return out;
}

// Code fences are made one longer than this, so that no run inside the code can close them:
// "a``b`" gives 2 for the backtick.
std::size_t longestRun(std::string_view text, char c) {
  std::size_t longest = 0, run = 0;
  for (char x : text) {
    run = x == c ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// One line of the note format: a block element, or inline pieces (nodes,
// or parts of a text node between its line ends).
struct Piece {
  // When set, `text` is unused; when null, the piece is plain text, not yet escaped. The nodes
  // belong to the parsed document, which must outlive the pieces.
  const xmlNode* node = nullptr;
  std::string text;
};
struct Line {
  // When set, the line is this block alone and `pieces` is empty.
  const xmlNode* block = nullptr;
  std::vector<Piece> pieces;
};

// These names end a line in linesOf. A name added here without a case in blockOf has its children
// written as separate lines; a name not listed is treated as inline.
bool isBlockName(std::string_view name) {
  static constexpr std::string_view kBlocks[] = {"h1", "h2", "h3", "h4", "h5", "h6", "ul", "ol", "blockquote", "pre",
                                                 "table", "hr", "div", "p", "center", "section", "article"};
  return std::find(std::begin(kBlocks), std::end(kBlocks), name) != std::end(kBlocks);
}

// The note format's lines: lines are joined by "\n"; a block ends its line,
// and the "\n" after a block starts the next line rather than ending one.
std::vector<Line> linesOf(const xmlNode* parent) {
  // InLine means a line is open, even an empty one; AfterBlock means the next line end belongs to
  // the block. So a rule followed by "\n\nb" gives the rule, one empty line and "b": the first
  // "\n" is swallowed and the second ends an empty line.
  enum class At { Start, InLine, AfterBlock } at = At::Start;
  std::vector<Line> lines;
  Line current;
  auto lineEnd = [&] {
    if (at != At::AfterBlock) lines.push_back(std::move(current));
    current = {};
    at = At::InLine;
  };
  for (const xmlNode* n = parent->children; n; n = n->next) {
    if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
      const std::string_view text = reinterpret_cast<const char*>(n->content);
      std::size_t from = 0;
      while (true) {
        const auto end = text.find('\n', from);
        const std::string_view part = text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
        if (!part.empty()) {
          current.pieces.push_back({nullptr, std::string(part)});
          at = At::InLine;
        }
        if (end == std::string_view::npos) break;
        lineEnd();
        from = end + 1;
      }
    } else if (n->type == XML_ELEMENT_NODE && nameOf(n) == "br") {
      lineEnd();
    } else if (n->type == XML_ELEMENT_NODE && isBlockName(nameOf(n))) {
      // The open line is stored first to keep the order. Two blocks side by side leave nothing
      // open, so no empty line comes between them.
      if (at == At::InLine || !current.pieces.empty()) lines.push_back(std::move(current));
      current = {};
      lines.push_back({n, {}});
      at = At::AfterBlock;
    } else if (n->type == XML_ELEMENT_NODE) {
      current.pieces.push_back({n, {}});
      at = At::InLine;
    }
  }
  if (at == At::InLine) lines.push_back(std::move(current));
  // Empty lines at the end show as nothing.
  while (!lines.empty() && !lines.back().block && lines.back().pieces.empty()) lines.pop_back();
  return lines;
}

// One conversion's state. Block methods build whole blocks and call inlineOf for their text;
// lineBreak_ and inTable_ tell the inline methods where that text will stand.
class Writer {
 public:
  explicit Writer(const MarkdownLinks& links) : links_(links) {}

  // Markdown blocks for the children of a node, separated by blank lines.
  std::string blocks(const xmlNode* parent) {
    std::vector<std::string> out;
    // Markdown joins two neighbouring lists into one even across a blank line, so an empty HTML
    // comment is put between them. Task lines count as a list here.
    bool lastWasList = false;
    std::string paragraph;  // text lines joined by hard breaks, or task lines
    enum class Open { None, Text, Tasks } open = Open::None;
    // Must run before anything else is added to `out`, or the open text would land after what
    // follows it. With nothing open it leaves lastWasList alone.
    auto closeParagraph = [&] {
      if (open == Open::None) return;
      if (open == Open::Tasks && lastWasList) out.push_back("<!-- -->");
      out.push_back(std::move(paragraph));
      lastWasList = open == Open::Tasks;
      paragraph.clear();
      open = Open::None;
    };
    for (const Line& line : linesOf(parent)) {
      if (line.block) {
        closeParagraph();
        const std::string_view name = nameOf(line.block);
        const bool isList = name == "ul" || name == "ol";
        if (isList && lastWasList) out.push_back("<!-- -->");
        std::string block = blockOf(line.block);
        if (!block.empty()) out.push_back(std::move(block));
        lastWasList = isList;
        continue;
      }
      // Blank text before a checkbox is skipped, so an indented checkbox still makes a task line.
      const std::size_t first = firstContent(line);
      if (first < line.pieces.size() && line.pieces[first].node && isCheckbox(line.pieces[first].node)) {
        if (open != Open::Tasks) closeParagraph();
        const std::string rest = inlineOf(line.pieces, first + 1, "<br>", true);
        // Tasks join with a bare line end to form one list: a ticked "a" and an open "b" give "-
        // [x] a" above "- [ ] b".
        paragraph += std::string(paragraph.empty() ? "" : "\n") + (isChecked(line.pieces[first].node) ? "- [x] " : "- [ ] ") +
                     escapeLineStart(rest);
        open = Open::Tasks;
        continue;
      }
      const std::string text = escapeLineStart(inlineOf(line.pieces, 0, "<br>", false));
      if (text.empty()) {
        // Markdown has no empty paragraph; a line break stands for the empty line.
        closeParagraph();
        out.push_back("<br>");
        lastWasList = false;
        continue;
      }
      if (open != Open::Text) closeParagraph();
      // A backslash at the end of a line is Markdown's hard break; with the line end alone, the
      // two lines would flow into one.
      paragraph += std::string(paragraph.empty() ? "" : "\\\n") + text;
      open = Open::Text;
      // The reader ends a line after an image; a hard break there would add an empty one.
      if (endsWithImage(line)) closeParagraph();
    }
    closeParagraph();
    std::string joined;
    for (const auto& block : out) joined += (joined.empty() ? "" : "\n\n") + block;
    return joined;
  }

 private:
  static std::size_t firstContent(const Line& line) {
    std::size_t i = 0;
    while (i < line.pieces.size() && !line.pieces[i].node && trimAscii(line.pieces[i].text).empty()) ++i;
    return i;
  }

  static bool endsWithImage(const Line& line) {
    for (const Piece& piece : line.pieces)
      if (piece.node && hasImage(piece.node)) return true;
    return false;
  }

  // Searches at any depth, so an image inside a link or bold text is found too.
  static bool hasImage(const xmlNode* n) {
    if (isElement(n, "img")) return true;
    for (const xmlNode* c = n->children; c; c = c->next)
      if (hasImage(c)) return true;
    return false;
  }

  std::string blockOf(const xmlNode* n) {
    const std::string_view name = nameOf(n);
    if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
      const std::string text = escapeLineStart(inlineChildren(n, "<br>"));
      // "h3" gives '3' - '0' = 3 marks. A heading without text keeps its marks, so it is still a
      // heading.
      return std::string(static_cast<std::size_t>(name[1] - '0'), '#') + (text.empty() ? "" : " " + text);
    }
    if (name == "ul" || name == "ol") return list(n, "");
    if (name == "blockquote") {
      std::string inner = blocks(n);
      std::string out;
      std::size_t at = 0;
      // The "<=" lets an empty quote run once and give a single ">". Blank lines inside get a bare
      // ">" too, since without it the quote would end there: "a", "", "b" become "> a", ">", ">
      // b".
      while (at <= inner.size()) {
        const auto end = std::min(inner.find('\n', at), inner.size());
        const std::string_view line(inner.data() + at, end - at);
        out += (out.empty() ? "" : "\n") + std::string(line.empty() ? ">" : "> ") + std::string(line);
        at = end + 1;
      }
      return out;
    }
    if (name == "pre") {
      // Taken unescaped, because backslashes inside a fence would show as typed. Code holding
      // three backticks in a row gets a fence of four.
      std::string code = textContent(n);
      const std::string fence(std::max<std::size_t>(3, longestRun(code, '`') + 1), '`');
      // The closing fence only counts on a line of its own.
      if (!code.empty() && !code.ends_with("\n")) code += '\n';
      return fence + "\n" + code + fence;
    }
    if (name == "table") return table(n);
    if (name == "hr") return "---";
    return blocks(n);  // a div, paragraph or centred part: its own lines (Markdown cannot centre)
  }

  // `indent` is the blanks before this list's markers. What belongs to an item is indented by the
  // width of its marker: two for "- ", three for "1. ", four for "10. ".
  std::string list(const xmlNode* n, const std::string& indent) {
    const bool ordered = nameOf(n) == "ol";
    std::string out;
    int number = 0;
    for (const xmlNode* item = n->children; item; item = item->next) {
      if (item->type != XML_ELEMENT_NODE) continue;
      const std::string_view name = nameOf(item);
      if (name == "ul" || name == "ol") {
        // A list the editor left outside an item belongs to the one before.
        if (!out.empty()) out += "\n" + list(item, indent + (ordered ? "   " : "  "));
        else out += list(item, indent);
        continue;
      }
      if (name != "li") continue;
      const std::string marker = ordered ? std::to_string(++number) + ". " : "- ";
      const std::string inner = indent + std::string(marker.size(), ' ');
      std::vector<Piece> pieces;
      // Nested lists are set aside and written below the item's whole text, even if they stood in
      // the middle of it.
      std::vector<const xmlNode*> nested;
      for (const xmlNode* c = item->children; c; c = c->next) {
        if (isElement(c, "ul") || isElement(c, "ol")) nested.push_back(c);
        else pieces.push_back({c, {}});
      }
      // A break inside the item continues under its text; without `inner` on the new line, the
      // continuation would lose the item's indent.
      out += (out.empty() ? "" : "\n") + indent + marker + escapeLineStart(inlineOf(pieces, 0, "\\\n" + inner, false));
      for (const xmlNode* sub : nested) out += "\n" + list(sub, inner);
    }
    return out;
  }

  std::string table(const xmlNode* n) {
    std::vector<std::vector<std::string>> rows;
    // Set only while cells are written. A table inside a cell comes out as inline text through
    // children(), never through here, so a plain flag is enough.
    inTable_ = true;
    collectRows(n, rows);
    inTable_ = false;
    if (rows.empty()) return {};
    // The widest row decides, and shorter ones are filled with empty cells: rows of two and three
    // cells give three columns.
    std::size_t columns = 1;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    auto rowText = [&](const std::vector<std::string>& row) {
      std::string out = "|";
      for (std::size_t i = 0; i < columns; ++i) out += " " + (i < row.size() ? row[i] : std::string()) + " |";
      return out;
    };
    // Markdown tables need a header, so the first row becomes it whether its cells are th or td.
    std::string out = rowText(rows[0]) + "\n|" + repeated(" --- |", columns);
    for (std::size_t i = 1; i < rows.size(); ++i) out += "\n" + rowText(rows[i]);
    return out;
  }

  // Goes down into the table's sections but not into cells, so rows of a nested table do not mix
  // with these.
  void collectRows(const xmlNode* n, std::vector<std::vector<std::string>>& rows) {
    for (const xmlNode* child = n->children; child; child = child->next) {
      if (child->type != XML_ELEMENT_NODE) continue;
      const std::string_view name = nameOf(child);
      if (name == "tr") {
        std::vector<std::string> cells;
        for (const xmlNode* cell = child->children; cell; cell = cell->next) {
          if (!isElement(cell, "td") && !isElement(cell, "th")) continue;
          std::string text = escapeLineStart(inlineChildren(cell, "<br>"));
          // The editor's empty cell holds a non-breaking space.
          std::string bare = text;
          // `bare` is only for the test: a cell with other content keeps its non-breaking spaces.
          for (std::size_t at; (at = bare.find(kNbsp)) != std::string::npos;) bare.erase(at, kNbsp.size());
          cells.push_back(trimAscii(bare).empty() ? std::string() : std::move(text));
        }
        rows.push_back(std::move(cells));
      } else if (name == "thead" || name == "tbody" || name == "tfoot") {
        collectRows(child, rows);
      }
    }
  }

  std::string inlineChildren(const xmlNode* n, const std::string& lineBreak) {
    std::vector<Piece> pieces;
    for (const xmlNode* c = n->children; c; c = c->next) pieces.push_back({c, {}});
    return inlineOf(pieces, 0, lineBreak, false);
  }

  // Inline pieces as Markdown; `afterCheckbox` drops the blank that follows a checkbox.
  std::string inlineOf(const std::vector<Piece>& pieces, std::size_t from, const std::string& lineBreak,
                       bool afterCheckbox) {
    // inlineNode reads this for a br. No inline method calls back into inlineOf, so the value
    // holds until the pieces are done and need not be restored.
    lineBreak_ = lineBreak;
    std::string out;
    for (std::size_t i = from; i < pieces.size(); ++i) {
      std::string part = pieces[i].node ? inlineNode(pieces[i].node) : escapeInline(pieces[i].text);
      if (afterCheckbox && !part.empty()) {
        if (part.starts_with(kNbsp)) part.erase(0, kNbsp.size());
        else if (part.starts_with(" ")) part.erase(0, 1);
        // A piece that comes out empty leaves this set, so a blank at the start of the next piece
        // is dropped as well.
        afterCheckbox = part.empty();
      }
      out += part;
      if (pieces[i].node && isCheckbox(pieces[i].node)) afterCheckbox = true;
    }
    while (out.ends_with(" ")) out.pop_back();
    return out;
  }

  std::string children(const xmlNode* n) {
    std::string out;
    for (const xmlNode* c = n->children; c; c = c->next) out += inlineNode(c);
    return out;
  }

  std::string inlineNode(const xmlNode* n) {
    if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE)
      return escapeInline(reinterpret_cast<const char*>(n->content));
    // HTML comments and other nodes that are neither text nor elements leave nothing behind.
    if (n->type != XML_ELEMENT_NODE) return {};
    const std::string_view name = nameOf(n);
    if (name == "b" || name == "strong") return emphasis(n, "**", "b");
    if (name == "i" || name == "em") return emphasis(n, "*", "i");
    if (name == "strike" || name == "s" || name == "del") return emphasis(n, "~~", "s");
    if (name == "u") return "<u>" + children(n) + "</u>";
    if (name == "code") {
      // Raw text, since backslash escapes do nothing inside a code span.
      const std::string code = textContent(n);
      // A table cell ends at a "|" even inside code; there the code is HTML, its pipe escaped.
      if (inTable_ && code.find('|') != std::string::npos) return "<code>" + escapeInline(code) + "</code>";
      return codeSpan(code);
    }
    if (name == "span" || name == "font") {
      // A font's colour is put in front of its own style: "red" with "x: y" gives "color: red; x:
      // y". Without any style the element is dropped and its content kept.
      std::string style = attribute(n, "style");
      if (const std::string colour = attribute(n, "color"); name == "font" && !colour.empty())
        style = "color: " + colour + ";" + (style.empty() ? "" : " " + style);
      if (style.empty()) return children(n);
      return "<span style=\"" + attributeEscaped(style) + "\">" + children(n) + "</span>";
    }
    if (name == "sub" || name == "sup") return "<" + std::string(name) + ">" + children(n) + "</" + std::string(name) + ">";
    if (name == "a") return link(n);
    if (name == "img") return image(n);
    if (name == "br") return lineBreak_;
    if (isCheckbox(n)) return isChecked(n) ? "<input type=\"checkbox\" checked>" : "<input type=\"checkbox\">";
    // Without this line their source would be written as note text by the fallback below.
    if (name == "script" || name == "style") return {};
    return children(n);
  }

  std::string emphasis(const xmlNode* n, std::string_view mark, std::string_view tag) {
    Padded padded = padOf(children(n));
    // Marks around nothing would show as literal characters, so blanks alone are written without
    // them.
    if (padded.inner.empty()) return padded.before + padded.after;
    // Looks at the finished Markdown, inner marks included. Bold "word" becomes "**word**"; bold
    // "a!" gets b tags because it ends in punctuation, and so does bold around an italic "x",
    // whose text starts with "*", which avoids a run of three stars.
    const bool plain = isLetterOrDigit(codePointAt(padded.inner, false)) && isLetterOrDigit(codePointAt(padded.inner, true));
    const std::string open = plain ? std::string(mark) : "<" + std::string(tag) + ">";
    const std::string close = plain ? std::string(mark) : "</" + std::string(tag) + ">";
    return padded.before + open + padded.inner + close + padded.after;
  }

  static std::string codeSpan(std::string code) {
    std::replace(code.begin(), code.end(), '\n', ' ');
    if (code.empty()) return {};
    const std::string fence(longestRun(code, '`') + 1, '`');
    // Markdown strips one blank from each end when both ends have one and the code is not all
    // blanks. So " x " gets an extra pair to keep its own, and code that starts or ends with a
    // backtick gets a pair to keep it apart from the fence.
    const bool pad = code.front() == '`' || code.back() == '`' ||
                     (code.front() == ' ' && code.back() == ' ' && code.find_first_not_of(' ') != std::string::npos);
    return fence + (pad ? " " : "") + code + (pad ? " " : "") + fence;
  }

  std::string link(const xmlNode* n) {
    const std::string href(trimAscii(attribute(n, "href")));
    // Stays empty when a callback is unset or knows no path, and for an address of any other kind;
    // then only the link's text is written.
    std::optional<std::string> destination;
    if (href.starts_with(kNotePrefix)) {
      std::string id = href.substr(kNotePrefix.size());
      // Cuts off what follows the id: "42&x=1" and "42#top" both give "42".
      id = id.substr(0, id.find_first_of("&#"));
      if (links_.note) {
        if (auto path = links_.note(id)) destination = percentEncoded(*path);
      }
    } else if (href.starts_with(kAttachmentPrefix)) {
      if (links_.attachment) {
        if (auto path = links_.attachment(href.substr(kAttachmentPrefix.size()))) destination = percentEncoded(*path);
      }
    } else if (isWebAddress(href)) {
      destination = webDestination(href);
    }
    const std::string text = children(n);
    if (!destination) return text;
    return "[" + text + "](" + *destination + ")";
  }

  std::string image(const xmlNode* n) {
    const std::string src(trimAscii(attribute(n, "src")));
    const std::string alt = escapeInline(attribute(n, "alt"));
    if (src.starts_with(kAttachmentPrefix)) {
      // With no path for the file, its description stands in for the image, as it does below for
      // sources of other kinds.
      auto path = links_.attachment ? links_.attachment(src.substr(kAttachmentPrefix.size())) : std::nullopt;
      return path ? "![" + alt + "](" + percentEncoded(*path) + ")" : alt;
    }
    if (isWebAddress(src)) return "![" + alt + "](" + webDestination(src) + ")";
    return alt;
  }

  // A reference, so the caller's links must outlive the writer.
  const MarkdownLinks& links_;
  std::string lineBreak_;
  bool inTable_ = false;
};

}  // namespace

// `lineStart` says that the text will begin a line; leading blanks are then removed too.
std::string escapeMarkdown(std::string_view text, bool lineStart) {
  std::string out = escapeInline(text);
  return lineStart ? escapeLineStart(std::move(out)) : out;
}

std::string markdownFromContent(std::string_view content, const MarkdownLinks& links) {
  // A wrapping element keeps the parser from putting the first line's text in a paragraph of its own.
  const std::string html = "<html><body><div>" + std::string(content) + "</div></body></html>";
  // Owns the nodes that the writer walks, so it must live until blocks() has returned.
  const XmlDoc doc = parseHtml(html);
  const xmlNode* body = bodyOf(doc);
  // The first element in the body is the wrapping div, whose children are the note's lines.
  // Without one the result is empty.
  const xmlNode* wrapper = body ? xmlFirstElementChild(const_cast<xmlNode*>(body)) : nullptr;
  if (!wrapper) return {};
  return Writer(links).blocks(wrapper);
}

}  // namespace corvella
