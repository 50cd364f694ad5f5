#pragma once
// Turns an HTML page into plain text for the web-view node: tags stripped, script, style and
// head dropped, entities decoded (UTF-8 out), blanks folded, paragraphs kept. Block elements
// end a paragraph ("\n\n" between paragraphs), <br> and list items end a line ("\n"), a list
// item starts with "• ", <pre> keeps its blanks. No line ends in a blank and the result has
// no leading or trailing line breaks. Parsed by libxml2's HTML parser, with network access
// off; text nested deeper than its limit (256 elements) is left out.

#include <string>
#include <string_view>

namespace engine {

std::string htmlToText(std::string_view html);

}  // namespace engine
