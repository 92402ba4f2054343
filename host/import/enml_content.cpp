#include "import/enml_content.h"
#include "import/xml_nodes.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <memory>

namespace corvella {

namespace {

// The document without its type declaration, which an XML reader would
// otherwise try to resolve.
std::string withoutDoctype(std::string_view xml) {
  const auto at = xml.find("<!DOCTYPE");
  if (at == std::string_view::npos) return std::string(xml);
  auto end = xml.find('>', at);
  const auto subset = xml.find('[', at);
  if (subset != std::string_view::npos && subset < end) end = xml.find("]>", subset);
  if (end == std::string_view::npos) return std::string(xml.substr(0, at));
  return std::string(xml.substr(0, at)) + std::string(xml.substr(end + (xml[end] == ']' ? 2 : 1)));
}

}  // namespace

std::string numericEntities(std::string_view xml) {
  std::string out;
  out.reserve(xml.size());
  for (std::size_t i = 0; i < xml.size(); ++i) {
    if (xml[i] != '&') {
      out += xml[i];
      continue;
    }
    std::size_t end = i + 1;
    while (end < xml.size() && end - i <= 32 && std::isalnum(static_cast<unsigned char>(xml[end]))) ++end;
    if (end == i + 1 || end >= xml.size() || xml[end] != ';' || !std::isalpha(static_cast<unsigned char>(xml[i + 1]))) {
      out += '&';  // a numeric reference or a lone ampersand: the reader's to judge
      continue;
    }
    const std::string name(xml.substr(i + 1, end - i - 1));
    if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos") {
      out += '&';
      continue;
    }
    if (const htmlEntityDesc* entity = htmlEntityLookup(reinterpret_cast<const xmlChar*>(name.c_str())))
      out += "&#" + std::to_string(entity->value) + ";";
    else
      out += "&amp;" + name + ";";
    i = end;
  }
  return out;
}

std::optional<std::string> enmlToContent(std::string_view enml, const FindEnmlMedia& findMedia,
                                         std::vector<std::string>& losses) {
  const std::string xml = numericEntities(withoutDoctype(enml));
  // No network, no external entities, no document type loaded; a damaged
  // document gives what the reader can recover of it.
  XmlDoc doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "note.enml", "UTF-8",
                           XML_PARSE_NONET | XML_PARSE_RECOVER | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                               XML_PARSE_HUGE),
             &xmlFreeDoc);
  if (!doc) return std::nullopt;
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root) return std::nullopt;
  return htmlToContent(root, {.media = findMedia}, losses);
}

}  // namespace corvella
