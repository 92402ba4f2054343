/*
 * Wraps libxml2 calls so that callers get std::string copies and a document that frees itself.
 */
#include "import/xml_nodes.h"

#include <libxml/HTMLparser.h>

namespace corvella {

namespace {

// Takes ownership of a string libxml2 allocated, as xmlGetProp and xmlNodeGetContent return, and
// frees it after copying; null becomes empty.
std::string taken(xmlChar* value) {
  if (!value) return {};
  std::string out(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return out;
}

}  // namespace

// The view points into the node, so it must not outlive the document.
std::string_view nameOf(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

std::string attribute(const xmlNode* node, const char* name) {
  return taken(xmlGetProp(node, reinterpret_cast<const xmlChar*>(name)));
}

std::string textContent(const xmlNode* node) { return taken(xmlNodeGetContent(node)); }

XmlDoc parseHtml(std::string_view html) {
  return XmlDoc(htmlReadMemory(html.data(), static_cast<int>(html.size()), "note.html", "UTF-8",
                               HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER),
                &xmlFreeDoc);
}

const xmlNode* bodyOf(const XmlDoc& doc) {
  const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
  // Looks only at the root's direct children; a null document or root skips the loop.
  for (const xmlNode* c = root ? root->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && nameOf(c) == "body") return c;
  return nullptr;
}

}  // namespace corvella
