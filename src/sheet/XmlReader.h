#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "sheet/ZipArchive.h"

struct XML_ParserStruct;

namespace delkamo {

// What an XML part of a workbook tells its reader, element by element. Names are
// local names, without their namespace.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    // attributes: name, value, name, value, ..., nullptr, as expat gives them, with
    // the names still qualified (see XmlAttribute).
    virtual void Start(std::string_view name, const char** attributes) = 0;
    virtual void End(std::string_view name) = 0;
    virtual void Text(std::string_view text) = 0;
};

// A name as expat gives it, without its namespace.
std::string_view XmlLocalName(const char* name);

// The value of the attribute whose local name is localName, or nothing.
const char* XmlAttribute(const char** attributes, std::string_view localName);

// As XmlAttribute for each of localNames, in one pass over the attributes.
template <std::size_t Count>
std::array<const char*, Count> XmlAttributes(
    const char** attributes, const std::array<std::string_view, Count>& localNames) {
    std::array<const char*, Count> values{};
    for (const char** a = attributes; a && *a; a += 2) {
        const std::string_view name = XmlLocalName(a[0]);
        for (std::size_t i = 0; i < Count; ++i) {
            if (!values[i] && name == localNames[i]) values[i] = a[1];
        }
    }
    return values;
}

// A stream parser over expat. No document type declaration is accepted, so that no
// entity, internal or external, is ever declared or expanded: a DOCTYPE stops the
// part with a Failure. Messages name shownName and the part.
class XmlReader {
public:
    XmlReader(XmlHandler& handler, std::string shownName, std::string part);
    ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // Parses the next bytes of the part (last: the part ends with them). Returns false
    // once the handler asked to stop; throws Failure for broken XML or a DOCTYPE.
    bool Feed(std::string_view bytes, bool last);
    // The parser's own memory for the next size bytes of the part, and their parse
    // once count of them are there; as Feed.
    char* Space(std::size_t size);
    bool FeedSpace(std::size_t count, bool last);
    // Called by the handler: no more of the part is parsed.
    void Stop();
    // Called by the handler: the part is refused with this message, followed by the
    // file and where in it (the part when where is empty).
    void Refuse(const std::string& message, const std::string& where = {});

private:
    // Throws Failure for a refusal or broken XML after a parse that gave status.
    void Check(int status);

    XML_ParserStruct* parser_;
    std::string shownName_;
    std::string part_;
    std::string refusal_;
    bool stopped_ = false;
};

// Parses an archive's entry with reader as it is inflated, until the part ends or the
// handler stops it.
void ParseEntry(ZipArchive& archive, const std::string& entry, XmlReader& reader);

// Parses a whole part held in memory.
void ParseXml(XmlHandler& handler, std::string_view bytes, const std::string& shownName,
              const std::string& part);

}  // namespace delkamo
