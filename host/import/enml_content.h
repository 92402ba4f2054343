#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/html_content.h"

namespace corvella {

// Finds the file an `en-media` element points at by the MD5 of its bytes.
using EnmlMedia = ContentFile;
using FindEnmlMedia = std::function<std::optional<ContentFile>(std::string_view md5Hex)>;

// Turns an ENML document (the XHTML of an Evernote note) into the note
// content format: paragraphs and line breaks, bold, italic, underline,
// strike, headings, lists, checkboxes, tables, links, dividers, text and
// highlight colours, code blocks, images and file links. What cannot be
// carried is dropped with a sentence in `losses`; the text itself is kept
// wherever there is any. A document the XML reader cannot make anything of
// answers nothing.
std::optional<std::string> enmlToContent(std::string_view enml, const FindEnmlMedia& findMedia,
                                         std::vector<std::string>& losses);

// ENML names HTML's character entities, which an XML reader that loads no
// document type does not know: they are written as numeric references here
// ("&nbsp;" becomes "&#160;"); an unknown name is kept as text.
std::string numericEntities(std::string_view xml);

}  // namespace corvella
