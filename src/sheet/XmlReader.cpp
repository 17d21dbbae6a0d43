/*
 * Runs workbook XML parts through expat's namespace-aware parser and hands each element to an
 * XmlHandler by its local name. Any DOCTYPE or entity declaration makes the reader refuse the
 * part. The constructor ties static callbacks to a heap Context that holds the handler and the
 * reader, and the destructor deletes that context before it frees the parser. Bytes arrive either
 * through Feed, from memory, or through Space then FeedSpace, written straight into expat's own
 * buffer. Each parse ends in Check, which throws a recorded refusal or broken XML as a Failure,
 * and Stop or Refuse, called during a parse, set stopped_ so that later feeds do nothing and
 * return false.
 */
#include "sheet/XmlReader.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "Failure.h"

namespace delkamo {

namespace {

// Expat joins a namespace URI and a local name with this byte in every qualified name, and
// XmlLocalName splits the name at it.
constexpr char NamespaceSeparator = '\x01';
// Expat takes lengths as int, so every piece handed to it is capped here to keep the casts to int
// in range.
constexpr std::size_t LargestFeed = std::numeric_limits<int>::max() / 2;

// The parser's user data, owned by the reader: content goes to the handler, refusals go to the
// reader.
struct Context {
    XmlHandler* handler;
    XmlReader* reader;
};

void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    static_cast<Context*>(data)->handler->Start(XmlLocalName(name), attributes);
}

void OnEnd(void* data, const XML_Char* name) {
    static_cast<Context*>(data)->handler->End(XmlLocalName(name));
}

void OnText(void* data, const XML_Char* text, int length) {
    static_cast<Context*>(data)->handler->Text(
        std::string_view(text, static_cast<std::size_t>(length)));
}

// Refuse stops the parser, and Check throws the message once XML_Parse has returned.
void OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    static_cast<Context*>(data)->reader->Refuse(
        "CALISMA KITABINDA DOCTYPE TANIMI VAR, OKUNMADI (VARLIKLAR ACILMAZ)");
}

void OnEntity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
              const XML_Char*, const XML_Char*, const XML_Char*) {
    static_cast<Context*>(data)->reader->Refuse(
        "CALISMA KITABINDA VARLIK (ENTITY) TANIMI VAR, OKUNMADI");
}

}  // namespace

// Takes the text after the last separator: "uri", separator, "row" gives "row", and a name without
// a namespace comes back whole.
std::string_view XmlLocalName(const char* name) {
    const char* separator = std::strrchr(name, NamespaceSeparator);
    return separator ? std::string_view(separator + 1) : std::string_view(name);
}

// Walks the name/value pairs up to a null name; a null array gives nullptr, and for a repeated
// local name the first one wins.
const char* XmlAttribute(const char** attributes, std::string_view localName) {
    for (const char** a = attributes; a && *a; a += 2) {
        if (XmlLocalName(a[0]) == localName) return a[1];
    }
    return nullptr;
}

XmlReader::XmlReader(XmlHandler& handler, std::string shownName, std::string part)
    : parser_(XML_ParserCreateNS(nullptr, NamespaceSeparator)),
      shownName_(std::move(shownName)),
      part_(std::move(part)) {
    if (!parser_) throw Failure("XML OKUYUCUSU BASLATILAMADI");
    auto* context = new Context{&handler, this};
    XML_SetUserData(parser_, context);
    XML_SetElementHandler(parser_, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser_, OnText);
    XML_SetStartDoctypeDeclHandler(parser_, OnDoctype);
    XML_SetEntityDeclHandler(parser_, OnEntity);
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlReader::~XmlReader() {
    // The context is read back from the parser, so it must be deleted before the parser is freed.
    delete static_cast<Context*>(XML_GetUserData(parser_));
    XML_ParserFree(parser_);
}

void XmlReader::Stop() {
    // XML_FALSE makes the stop final, and XML_Parse then returns an error status, which Check
    // ignores once stopped_ is set.
    if (!stopped_) XML_StopParser(parser_, XML_FALSE);
    stopped_ = true;
}

void XmlReader::Refuse(const std::string& message, const std::string& where) {
    // Only the first refusal is kept: message M, shown name a.xlsx, an empty where and part
    // xl/sheet1.xml give "M: a.xlsx (xl/sheet1.xml)".
    if (refusal_.empty()) {
        refusal_ = message + ": " + shownName_ + " (" + (where.empty() ? part_ : where) + ")";
    }
    Stop();
}

bool XmlReader::Feed(std::string_view bytes, bool last) {
    // Runs once even for empty bytes, so Feed({}, true) still tells expat that the document ends;
    // the final flag goes only with the last piece.
    while (!stopped_) {
        const std::string_view piece = bytes.substr(0, LargestFeed);
        bytes.remove_prefix(piece.size());
        const bool final = last && bytes.empty();
        Check(XML_Parse(parser_, piece.data(), static_cast<int>(piece.size()), final ? 1 : 0));
        if (bytes.empty()) break;
    }
    return !stopped_;
}

char* XmlReader::Space(std::size_t size) {
    void* space = XML_GetBuffer(parser_, static_cast<int>(std::min(size, LargestFeed)));
    if (!space) throw std::bad_alloc();
    return static_cast<char*>(space);
}

bool XmlReader::FeedSpace(std::size_t count, bool last) {
    if (!stopped_) Check(XML_ParseBuffer(parser_, static_cast<int>(count), last ? 1 : 0));
    return !stopped_;
}

void XmlReader::Check(int status) {
    // A refusal wins over the status, because a refused parse also ends with an error.
    if (!refusal_.empty()) throw Failure(refusal_);
    if (status == XML_STATUS_ERROR && !stopped_) {
        throw Failure("CALISMA KITABINDA BOZUK XML: " + shownName_ + " (" + part_ + ", SATIR " +
                      std::to_string(XML_GetCurrentLineNumber(parser_)) + ")");
    }
}

void ParseEntry(ZipArchive& archive, const std::string& entry, XmlReader& reader) {
    bool going = true;
    archive.StreamInto(
        entry, [&](std::size_t size) { return reader.Space(size); },
        [&](std::size_t count) {
            going = reader.FeedSpace(count, false);
            return going;
        });
    // Runs only when the handler did not stop; this empty final feed lets expat report a document
    // that ends early, such as one with unclosed elements.
    if (going) reader.Feed({}, true);
}

void ParseXml(XmlHandler& handler, std::string_view bytes, const std::string& shownName,
              const std::string& part) {
    XmlReader reader(handler, shownName, part);
    reader.Feed(bytes, true);
}

}  // namespace delkamo
