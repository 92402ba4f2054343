#pragma once

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

namespace corvella {

// What the readers and writers of markup ask of libxml2's nodes.
using XmlDoc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

std::string_view nameOf(const xmlNode* node);
// An attribute's value; empty when the element has none.
std::string attribute(const xmlNode* node, const char* name);
// All the text under a node.
std::string textContent(const xmlNode* node);

// HTML as a browser would read it, without the network; a damaged text gives
// what the parser can recover of it.
XmlDoc parseHtml(std::string_view html);
// The document's body element, or nothing.
const xmlNode* bodyOf(const XmlDoc& doc);

}  // namespace corvella
