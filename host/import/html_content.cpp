/*
 * Turns a parsed HTML or ENML tree into the note content format. Converter walks the tree depth
 * first: node() picks a treatment by element name and writes to a ContentBuilder, which keeps the
 * lines and their open tags. Headings, list items, cells and quotes are converted in a builder of
 * their own, and the result goes into the outer one as part of a block. Links, images and embedded
 * files are resolved through the caller's hooks, and much of what finds no target is named in
 * `losses`. An element without a rule still gives its text.
 */
#include "import/html_content.h"
#include "import/xml_nodes.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <memory>

#include "import/content_builder.h"
#include "import/imported_note.h"
#include "core/text.h"

namespace corvella {

namespace {


bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// White space as a browser lays out ordinary text: each run one blank.
std::string collapseSpace(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // "a \n\t b" becomes "a b". A non-breaking space is not counted as white space here, so it stays
  // as written.
  bool inSpace = false;
  for (char c : text) {
    if (isSpace(c)) {
      if (!inSpace) out += ' ';
      inSpace = true;
    } else {
      out += c;
      inSpace = false;
    }
  }
  return out;
}

std::string trimmed(std::string_view text) {
  std::size_t first = 0, last = text.size();
  while (first < last && isSpace(text[first])) ++first;
  while (last > first && isSpace(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

// A colour the content may carry: "#rgb".."#rrggbbaa", rgb()/rgba() of
// numbers, or a colour name. Anything else could smuggle other styles in.
bool isSafeColour(std::string_view value) {
  if (value.empty() || value.size() > 40) return false;
  if (value[0] == '#') {
    // The length includes the "#", so this allows three to eight digits, "#fff" being the
    // shortest.
    if (value.size() < 4 || value.size() > 9) return false;
    return std::all_of(value.begin() + 1, value.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
  }
  if (value.starts_with("rgb(") || value.starts_with("rgba(")) {
    if (value.back() != ')') return false;
    // For "rgb(1,2,3)", ten characters with the bracket at 3, this takes five from position 4:
    // "1,2,3".
    const auto inner = value.substr(value.find('(') + 1, value.size() - value.find('(') - 2);
    return std::all_of(inner.begin(), inner.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == ',' || c == ' ' || c == '.' || c == '%'; });
  }
  // Letters alone pass, so a value with a space, bracket, quote or semicolon is refused.
  return value.size() <= 20 && std::all_of(value.begin(), value.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// The value of one property of an inline style attribute, lower-cased name.
std::string styleValue(std::string_view style, std::string_view property) {
  // Looking for "font-weight" in "color: red; Font-Weight:bold" passes over the first declaration,
  // lower-cases and trims the second one's name, and answers "bold". The value keeps its case, and
  // the first declaration of that name wins. `property` must come in lower case.
  std::size_t at = 0;
  while (at < style.size()) {
    std::size_t end = style.find(';', at);
    if (end == std::string_view::npos) end = style.size();
    const auto declaration = style.substr(at, end - at);
    const auto colon = declaration.find(':');
    if (colon != std::string_view::npos) {
      std::string name = trimmed(declaration.substr(0, colon));
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      if (name == property) return trimmed(declaration.substr(colon + 1));
    }
    at = end + 1;
  }
  return {};
}

bool isWebAddress(std::string_view href) {
  std::string lower(href.substr(0, std::min<std::size_t>(href.size(), 8)));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:");
}

constexpr std::string_view kTableBorder = "border: 1px solid color-mix(in srgb, currentColor 50%, transparent);";

// Holds references to the hooks and the losses, so both must outlive it. One converter serves the
// nested builders too, which is why the checkbox state sits here and not in a builder.
class Converter {
 public:
  Converter(const ContentHooks& hooks, std::vector<std::string>& losses) : hooks_(hooks), losses_(losses) {}

  void blocks(const xmlNode* parent, ContentBuilder& out) {
    for (const xmlNode* child = parent->children; child; child = child->next) node(child, out);
  }

 private:
  // Each sentence is listed once: ten images from the web leave a single line.
  void lose(std::string what) {
    if (std::find(losses_.begin(), losses_.end(), what) == losses_.end()) losses_.push_back(std::move(what));
  }

  // The children as the inside of a heading, list item or cell: lines
  // joined by line breaks.
  std::string inlineOf(const xmlNode* parent) {
    // A builder of its own keeps the line ends inside from ending the outer line, and
    // finishInline() turns them into line breaks.
    ContentBuilder inner;
    blocks(parent, inner);
    return inner.finishInline();
  }

  // The first rule that matches decides, so narrower cases stand before wider ones: a code block
  // before a plain div, a task list before a list. Names are lower-cased first, since XML input
  // keeps the case it was written in.
  void node(const xmlNode* n, ContentBuilder& out) {
    if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
      std::string text = collapseSpace(reinterpret_cast<const char*>(n->content));
      // A blank at the start of a line is only the source's indentation, and after a checkbox its
      // non-breaking space already separates. So " milk" after a checkbox gives "milk".
      if ((!out.lineStarted() || afterCheckbox_) && !text.empty() && text[0] == ' ') text.erase(0, 1);
      // Text that was a lone blank leaves the flag up, so the next piece still loses its leading
      // blank.
      if (!text.empty()) afterCheckbox_ = false;
      out.text(text);
      return;
    }
    if (n->type != XML_ELEMENT_NODE) return;
    std::string name(nameOf(n));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });

    if (name == "br") return out.endLine();
    if (name == "div" || name == "p" || name == "section" || name == "article" || name == "header" ||
        name == "footer" || name == "main" || name == "aside" || name == "nav" || name == "figure" ||
        name == "address" || name == "dl" || name == "dt" || name == "dd" || name == "en-note" ||
        name == "center") {
      if (styleValue(attribute(n, "style"), "-en-codeblock") == "true") return codeBlock(n, out);
      // Ending the line on both sides gives the element lines of its own, and nested divs add no
      // empty ones because nothing has started. In "<div><br></div>" the break ends one empty line
      // and the closing call finds nothing more to end, so exactly one blank line remains.
      out.endLineIfStarted();
      blocks(n, out);
      out.endLineIfStarted();
      return;
    }
    if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
      // The deepest heading written is the third level: "h2" stays "h2", while "h5" becomes "h3".
      const char level = std::min(name[1], '3');
      const std::string tag = std::string("h") + level;
      return out.block("<" + tag + ">" + inlineOf(n) + "</" + tag + ">");
    }
    if ((name == "ul" || name == "ol") && isTaskList(n)) return taskLines(n, out);
    if (name == "ul" || name == "ol") return out.block(list(n, name));
    if (name == "blockquote") {
      ContentBuilder inner;
      blocks(n, inner);
      return out.block("<blockquote>" + inner.finish() + "</blockquote>");
    }
    // The text skips collapseSpace(), because spaces and line ends carry meaning here.
    if (name == "pre") return out.block("<pre>" + escapeMarkup(textContent(n)) + "</pre>");
    if (name == "table") return out.block(table(n));
    if (name == "hr") return out.block(std::string(kDividerMarkup));
    if (name == "en-todo") {
      afterCheckbox_ = true;
      return out.inlineMarkup(checkboxMarkup(attribute(n, "checked") == "true"));
    }
    if (name == "input") {
      if (lowerAscii(attribute(n, "type")) != "checkbox") return;
      afterCheckbox_ = true;
      return out.inlineMarkup(checkboxMarkup(xmlHasProp(n, reinterpret_cast<const xmlChar*>("checked")) != nullptr));
    }
    if (name == "x-wikilink") return wikiLink(n, out);
    if (name == "en-media") return media(n, out);
    if (name == "en-crypt") {
      out.endLineIfStarted();
      out.text("[encrypted section not imported]");
      out.endLine();
      return lose("an encrypted section");
    }
    if (name == "img") return image(n, out);
    if (name == "a") return link(n, out);
    if (name == "b" || name == "strong") return wrapped(n, out, "<b>", "</b>");
    if (name == "i" || name == "em" || name == "cite" || name == "var") return wrapped(n, out, "<i>", "</i>");
    if (name == "u" || name == "ins") return wrapped(n, out, "<u>", "</u>");
    if (name == "s" || name == "strike" || name == "del") return wrapped(n, out, "<strike>", "</strike>");
    if (name == "code" || name == "tt" || name == "kbd" || name == "samp") return wrapped(n, out, "<code>", "</code>");
    if (name == "span" || name == "font") return styled(n, out);
    // These are left out with everything inside them, and without an entry in the losses.
    if (name == "script" || name == "style" || name == "object" || name == "embed" || name == "iframe" ||
        name == "title" || name == "head" || name == "map" || name == "area" ||
        name == "button" || name == "select" || name == "textarea") return;
    blocks(n, out);  // any other element: its text
  }

  void wrapped(const xmlNode* n, ContentBuilder& out, const char* openTag, const char* closeTag) {
    out.open(openTag, closeTag);
    blocks(n, out);
    out.close();
  }

  void styled(const xmlNode* n, ContentBuilder& out) {
    const std::string style = attribute(n, "style");
    std::string colour = styleValue(style, "color");
    if (colour.empty()) colour = attribute(n, "color");  // <font color>
    std::string background = styleValue(style, "background-color");
    // The shorthand counts only when it is a plain colour; "url(x) red" fails the check below.
    if (background.empty()) background = styleValue(style, "background");
    // The style is built anew from the two checked values and never copied over:
    // "COLOR:red;position:fixed" gives "color: red;".
    std::string css;
    if (isSafeColour(colour)) css += "color: " + colour + ";";
    if (isSafeColour(background)) css += std::string(css.empty() ? "" : " ") + "background-color: " + background + ";";
    const bool isBold = styleValue(style, "font-weight") == "bold";
    const bool isItalic = styleValue(style, "font-style") == "italic";
    const std::string decoration = styleValue(style, "text-decoration");
    int opened = 0;
    // Counts what it opens, so that the loop at the end closes exactly as many. An element with no
    // style of interest opens nothing and passes its children through.
    auto openIf = [&](bool when, std::string openTag, std::string closeTag) {
      if (!when) return;
      out.open(std::move(openTag), std::move(closeTag));
      ++opened;
    };
    openIf(!css.empty(), "<span style=\"" + escapeMarkup(css) + "\">", "</span>");
    openIf(isBold, "<b>", "</b>");
    openIf(isItalic, "<i>", "</i>");
    // Searched for and not compared, since one value may name both: "underline line-through" opens
    // two elements.
    openIf(decoration.find("underline") != std::string::npos, "<u>", "</u>");
    openIf(decoration.find("line-through") != std::string::npos, "<strike>", "</strike>");
    blocks(n, out);
    while (opened-- > 0) out.close();
  }

  void link(const xmlNode* n, ContentBuilder& out) {
    const std::string href = trimmed(attribute(n, "href"));
    std::string target;
    // The kinds are tried in this order: web address, imported note, file. A hook may be unset,
    // and calling an empty std::function throws, so each is tested first and counts as finding
    // nothing.
    if (isWebAddress(href)) {
      target = href;
    } else if (auto note = hooks_.noteLink ? hooks_.noteLink(href) : std::nullopt) {
      target = noteAddress(*note);
    } else if (auto file = hooks_.file ? hooks_.file(href) : std::nullopt) {
      target = attachmentMarker(file->index);
    } else {
      // An empty address or a jump within the page is dropped without a word; other unresolved
      // ones are recorded. In either case the link's text is still converted.
      if (!href.empty() && !href.starts_with("#"))
        lose(hooks_.noteLink ? "a link to \"" + href + "\", which the import does not hold, kept as text"
                             : std::string("a link that is not a web address, kept as text"));
      return blocks(n, out);
    }
    // An attachment's marker is made of control characters, which escaping would drop.
    const bool isMarker = target.starts_with('\x01');
    out.open("<a href=\"" + (isMarker ? target : escapeMarkup(target)) + "\">", "</a>");
    blocks(n, out);
    out.close();
  }

  // [[Note]], [[Note|text]], [[Note#Heading]]: a link to the imported note of that name.
  void wikiLink(const xmlNode* n, ContentBuilder& out) {
    const std::string target = attribute(n, "data-target");
    // An unset hook is treated like an unknown name: the text stays and the loss is recorded.
    if (auto note = hooks_.wikiLink ? hooks_.wikiLink(target) : std::nullopt) {
      out.open("<a href=\"" + escapeMarkup(noteAddress(*note)) + "\">", "</a>");
      blocks(n, out);
      return out.close();
    }
    lose("a link to \"" + target + "\", which the import does not hold, kept as text");
    blocks(n, out);
  }

  void image(const xmlNode* n, ContentBuilder& out) {
    const std::string src = trimmed(attribute(n, "src"));
    if (auto file = hooks_.file ? hooks_.file(src) : std::nullopt) {
      if (file->isImage) {
        out.inlineMarkup("<img src=\"" + attachmentMarker(file->index) + "\" style=\"" + std::string(kImageStyle) + "\">");
        // An image closes its line, so text that follows starts on the next one.
        return out.endLine();
      }
      out.inlineMarkup("<a href=\"" + attachmentMarker(file->index) + "\">" + escapeMarkup(file->fileName) + "</a>");
      return;
    }
    lose(isWebAddress(src) ? std::string("an image from the web (only attached images are imported)")
                           : "an image \"" + src + "\" that the export does not hold");
    // The alternative text stands in for the image; without any, the builder writes nothing.
    out.text(attribute(n, "alt"));
  }

  void media(const xmlNode* n, ContentBuilder& out) {
    const std::string hash = attribute(n, "hash");
    // The hash goes to the hook as written, so matching its case is the hook's business.
    const auto found = hooks_.media ? hooks_.media(hash) : std::nullopt;
    if (!found) {
      lose("an embedded file that the export does not hold");
      return;
    }
    if (found->isImage) {
      out.inlineMarkup("<img src=\"" + attachmentMarker(found->index) + "\" style=\"" + std::string(kImageStyle) + "\">");
      return out.endLine();
    }
    // A link with no text would show nothing to click, so a nameless file gets a label.
    const std::string label = found->fileName.empty() ? std::string("Attachment") : found->fileName;
    out.inlineMarkup("<a href=\"" + attachmentMarker(found->index) + "\">" + escapeMarkup(label) + "</a>");
  }

  // A list whose every item starts with a checkbox: the note format's checkbox lines.
  static bool isTaskList(const xmlNode* n) {
    // Stays false for a list without items, which is then written as an ordinary empty list.
    bool any = false;
    for (const xmlNode* item = n->children; item; item = item->next) {
      if (item->type != XML_ELEMENT_NODE) continue;
      const xmlNode* first = item->children;
      while (first && first->type == XML_TEXT_NODE && trimmed(reinterpret_cast<const char*>(first->content)).empty())
        first = first->next;
      // One item without a leading checkbox makes the whole list ordinary; its checkboxes are then
      // written inside the list items.
      if (nameOf(item) != "li" || !first || first->type != XML_ELEMENT_NODE || nameOf(first) != "input") return false;
      any = true;
    }
    return any;
  }

  // Each item becomes a line and not a list entry; the checkbox itself is written when node()
  // meets the "input". A list nested in an item goes through node() as well, which ends the item's
  // line first.
  void taskLines(const xmlNode* n, ContentBuilder& out) {
    for (const xmlNode* item = n->children; item; item = item->next) {
      if (item->type != XML_ELEMENT_NODE) continue;
      out.endLineIfStarted();
      blocks(item, out);
      out.endLineIfStarted();
    }
  }

  std::string list(const xmlNode* n, const std::string& tag) {
    std::string out = "<" + tag + ">";
    for (const xmlNode* item = n->children; item; item = item->next) {
      if (item->type != XML_ELEMENT_NODE) continue;
      const std::string_view name = nameOf(item);
      if (name == "li") {
        out += "<li>" + inlineOf(item) + "</li>";
      } else if (name == "ul" || name == "ol") {
        out += list(item, std::string(name));  // a nested list the editor left outside an item
      }
    }
    return out + "</" + tag + ">";
  }

  std::string table(const xmlNode* n) {
    std::string rows;
    collectRows(n, rows);
    return "<table class=\"border-collapse my-4 w-full\" style=\"" + std::string(kTableBorder) + "\"><tbody>" + rows +
           "</tbody></table>";
  }

  // Rows from the head, body and foot are gathered into one body, in the order they stand.
  // Recursion enters those sections alone: a table inside a cell is converted with that cell, so
  // its rows do not mix with the outer ones.
  void collectRows(const xmlNode* n, std::string& rows) {
    for (const xmlNode* child = n->children; child; child = child->next) {
      if (child->type != XML_ELEMENT_NODE) continue;
      const std::string_view name = nameOf(child);
      if (name == "tr") {
        rows += "<tr>";
        for (const xmlNode* cell = child->children; cell; cell = cell->next) {
          // Header cells are taken like ordinary ones and written as "td".
          if (cell->type != XML_ELEMENT_NODE || (nameOf(cell) != "td" && nameOf(cell) != "th")) continue;
          std::string inside = inlineOf(cell);
          // An empty cell gets a non-breaking space so that it keeps its height on screen.
          rows += "<td class=\"p-2 min-w-[50px]\" style=\"" + std::string(kTableBorder) + "\">" +
                  (inside.empty() ? std::string("&nbsp;") : inside) + "</td>";
        }
        rows += "</tr>";
      } else if (name == "thead" || name == "tbody" || name == "tfoot") {
        collectRows(child, rows);
      }
    }
  }

  // Evernote writes a code block as a div styled "-en-codeblock" holding one div per line.
  void codeBlock(const xmlNode* n, ContentBuilder& out) {
    std::string text;
    // codeLines() ends the last line with a newline too, so those at the end are removed before
    // the block is written.
    codeLines(n, text);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    out.block("<pre>" + escapeMarkup(text) + "</pre>");
  }

  // Gathers the text with its white space untouched. "<div>a</div><div>b</div>" gives "a\nb\n",
  // which codeBlock() cuts to "a\nb".
  void codeLines(const xmlNode* n, std::string& text) {
    for (const xmlNode* child = n->children; child; child = child->next) {
      if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
        text += reinterpret_cast<const char*>(child->content);
      } else if (child->type == XML_ELEMENT_NODE) {
        const std::string_view name = nameOf(child);
        if (name == "br") {
          text += '\n';
          continue;
        }
        codeLines(child, text);
        // A line holding just a "br" already ends in a newline, so no second one is added and one
        // blank line stays one.
        if ((name == "div" || name == "p") && (text.empty() || text.back() != '\n')) text += '\n';
      }
    }
  }

  static std::string noteAddress(const std::string& id) { return "/dashboard?note=" + id; }

  const ContentHooks& hooks_;
  bool afterCheckbox_ = false;  // the blank after a checkbox is its own non-breaking space
  std::vector<std::string>& losses_;
};

}  // namespace

// Converts the children of `root`, not `root` itself, so the root's own name and style have no
// effect. `losses` is added to, not cleared, and sentences already in it are not repeated.
std::string htmlToContent(const xmlNode* root, const ContentHooks& hooks, std::vector<std::string>& losses) {
  ContentBuilder out;
  Converter(hooks, losses).blocks(root, out);
  return out.finish();
}

}  // namespace corvella
