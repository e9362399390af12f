/*
 * Runs the plot command inside the test process and picks apart the text that comes of it. A test
 * can take the status and both streams from plot(), then read the script's inline data with
 * data_block() or an SVG with xml_elements() and svg_texts(). The readers scan plain strings and
 * keep no state between calls.
 */
#include "plot_support.hpp"

#include <sstream>
#include <string_view>

#include "commands/plot_command.hpp"
#include "text/utf8.hpp"

namespace zelta::testing {

PlotRun plot(std::vector<std::string> args) {
  // The views point into args, which is held by value and so outlives the call below.
  std::vector<std::string_view> views(args.begin(), args.end());
  std::ostringstream out, err;
  const int status = commands::plot_command(views, out, err);
  return {status, out.str(), err.str()};
}

void copy_in(const WorkDir& dir, const std::filesystem::path& from, const std::string& name) {
  std::filesystem::copy_file(from, dir.path() / name,
                             std::filesystem::copy_options::overwrite_existing);
}

// Open elements wait on a stack until their end tag. An empty result also comes from text without
// tags, so it alone doesn't prove a failure.
std::vector<std::string> xml_elements(const std::string& text) {
  std::vector<std::string> stack, tags;
  std::size_t i = 0;
  while ((i = text.find('<', i)) != std::string::npos) {
    if (text.compare(i, 4, "<!--") == 0) {
      i = text.find("-->", i);
      if (i == std::string::npos) return {};
      continue;
    }
    if (text.compare(i, 2, "<?") == 0 || text.compare(i, 2, "<!") == 0) {
      i = text.find('>', i);
      continue;
    }
    if (text.compare(i, 9, "<![CDATA[") == 0) {
      i = text.find("]]>", i);
      continue;
    }
    std::size_t end = i + 1;
    // Inside quotes a > is part of the value: in <a b="x>y"> only the last one ends the tag.
    char quote = 0;
    for (; end < text.size(); ++end) {
      if (quote) {
        if (text[end] == quote) quote = 0;
      } else if (text[end] == '"' || text[end] == '\'') {
        quote = text[end];
      } else if (text[end] == '>') {
        break;
      }
    }
    if (end >= text.size()) return {};
    const std::string tag = text.substr(i + 1, end - i - 1);
    if (tag.empty()) return {};
    if (tag[0] == '/') {
      if (stack.empty() || stack.back() != tag.substr(1)) return {};
      stack.pop_back();
    } else {
      const std::string name = tag.substr(0, tag.find_first_of(" \t\n/"));
      tags.push_back(tag);
      // A self-closing tag such as rect x="1"/ is listed but never stacked, as no end tag will pop
      // it.
      if (tag.back() != '/') stack.push_back(name);
    }
    i = end + 1;
  }
  return stack.empty() ? tags : std::vector<std::string>{};
}

namespace {

// The character, or the UTF-8 of the code point, an entity stands for.
std::string entity(const std::string& name) {
  if (name == "amp") return "&";
  if (name == "lt") return "<";
  if (name == "gt") return ">";
  if (name == "quot") return "\"";
  if (name == "apos") return "'";
  if (name.size() > 1 && name[0] == '#') {
    // Both #x41 (base 16) and #65 (base 10) give code point 65, the letter A.
    const bool hex = name[1] == 'x';
    const unsigned long c = std::stoul(name.substr(hex ? 2 : 1), nullptr, hex ? 16 : 10);
    std::string out;
    utf8::append(out, static_cast<char32_t>(c));
    return out;
  }
  // An unknown name goes back unchanged, with its & and ; restored.
  return "&" + name + ";";
}

}  // namespace

std::vector<std::string> svg_texts(const std::string& svg) {
  std::vector<std::string> out;
  for (std::size_t at = 0; (at = svg.find("<text", at)) != std::string::npos;) {
    const std::size_t end = svg.find("</text>", at);
    if (end == std::string::npos) break;
    // The content without the tags inside it (gnuplot may wrap it in a tspan).
    std::string text;
    bool in_tag = false;
    for (std::size_t i = svg.find('>', at) + 1; i < end; ++i) {
      if (svg[i] == '<')
        in_tag = true;
      else if (in_tag && svg[i] == '>')
        in_tag = false;
      else if (!in_tag)
        text += svg[i];
    }
    // Entities are resolved only after the tags are gone, or a < made from &lt; would start one. A
    // single pass keeps &amp;lt; as the text &lt; because i jumps past each entity.
    std::string resolved;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const std::size_t semi = text[i] == '&' ? text.find(';', i) : std::string::npos;
      if (semi == std::string::npos) {
        resolved += text[i];
        continue;
      }
      resolved += entity(text.substr(i + 1, semi - i - 1));
      i = semi;
    }
    out.push_back(resolved);
    at = end;
  }
  return out;
}

std::vector<std::pair<double, double>> data_block(const std::string& script,
                                                  const std::string& name) {
  std::vector<std::pair<double, double>> out;
  // The text after the name keeps $p1s1 from matching $p1s10. A missing block gives an empty list.
  const auto start = script.find("$" + name + " << EOD\n");
  if (start == std::string::npos) return out;
  std::istringstream in(script.substr(script.find('\n', start) + 1));
  for (std::string line; std::getline(in, line) && line != "EOD";) {
    std::istringstream fields(line);
    double x, y;
    fields >> x >> y;
    out.emplace_back(x, y);
  }
  return out;
}

}  // namespace zelta::testing
