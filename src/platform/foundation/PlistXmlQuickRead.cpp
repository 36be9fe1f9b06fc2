/*
 * Parses an XML property list in one forward pass by comparing bytes. run matches the fixed
 * opening, has value read one tree, and accepts it only if the closing tag and white space use up
 * the input. valueAfterTag picks the kind from the tag name, and dict and array call it again for
 * what they hold. All share one position, m_at; a failure inside the tree ends the whole read, and
 * ReadPlistXml starts over with the full reader. Both readers must therefore agree on depth,
 * scalars and repeated keys.
 */
#include "platform/foundation/PlistXmlQuickRead.h"

#include "platform/foundation/PlistScalars.h"
#include "platform/foundation/PlistXmlReader.h"

#include <QStringDecoder>
#include <string_view>

namespace platform::plist {
namespace {

// Compared byte for byte, so a document that names another encoding fails in run and its text is
// not decoded as UTF-8.
constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";
constexpr std::string_view kDocumentType =
    R"(<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">)";
constexpr std::string_view kPlistStart[] = {"<plist version=\"1.0\">", "<plist>"};
constexpr std::string_view kPlistEnd = "</plist>";

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A character XML allows in a document.
bool isXmlChar(char32_t c)
{
    // The gaps are the surrogates D800 to DFFF, which stand for no character alone, and the
    // noncharacters FFFE and FFFF.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
        (c >= 0x10000 && c <= 0x10FFFF);
}

class PlainReader {
public:
    explicit PlainReader(std::string_view xml)
        : m_xml(xml)
    {
    }

    bool run(QVariant& out)
    {
        // Nothing may come before the declaration, not even white space:
        // a declaration after it is refused at the document type.
        take(kDeclaration);
        skipSpace();
        if (take(kDocumentType))
            skipSpace();
        if (!take(kPlistStart[0]) && !take(kPlistStart[1]))
            return false;
        skipSpace();
        // Read into a local first, because value may already have stored something when it fails,
        // and out must then be unchanged.
        QVariant root;
        if (!value(0, root))
            return false;
        skipSpace();
        if (!take(kPlistEnd))
            return false;
        skipSpace();
        if (m_at != m_xml.size())
            return false;
        out = std::move(root);
        return true;
    }

private:
    void skipSpace()
    {
        while (m_at < m_xml.size() && isXmlSpace(m_xml[m_at]))
            ++m_at;
    }

    bool take(std::string_view expected)
    {
        if (m_xml.substr(m_at, expected.size()) != expected)
            return false;
        m_at += expected.size();
        return true;
    }

    // The name of the tag at the reader (<name>, <name/> or </name>), which
    // the reader passes; false for anything else (attributes, comments...).
    bool tag(std::string_view* name, bool* closing, bool* empty)
    {
        if (m_at >= m_xml.size() || m_xml[m_at] != '<')
            return false;
        size_t at = m_at + 1;
        *closing = at < m_xml.size() && m_xml[at] == '/';
        if (*closing)
            ++at;
        const size_t start = at;
        while (at < m_xml.size() && m_xml[at] >= 'a' && m_xml[at] <= 'z')
            ++at;
        // Comments, CDATA sections and processing instructions stop here with an empty name. The
        // length test guards the reads of m_xml[at] below; a space or attribute after the name
        // fails at the test for '>'.
        if (at == start || at >= m_xml.size())
            return false;
        *name = m_xml.substr(start, at - start);
        *empty = !*closing && m_xml[at] == '/';
        if (*empty)
            ++at;
        if (at >= m_xml.size() || m_xml[at] != '>')
            return false;
        m_at = at + 1;
        return true;
    }

    // The text up to the next '<', with its references resolved; false for
    // text the plain form does not hold.
    bool text(QString* out)
    {
        const size_t start = m_at;
        const size_t end = m_xml.find('<', start);
        if (end == std::string_view::npos)
            return false;
        m_at = end;
        const std::string_view raw = m_xml.substr(start, end - start);
        // XML turns a raw carriage return into a newline and forbids ]]> in text, so both go to
        // the full reader. The test is on the raw text because the escaped ]]&gt; is allowed.
        if (raw.find('\r') != std::string_view::npos || raw.find("]]>") != std::string_view::npos)
            return false;
        std::string resolved;
        std::string_view decoded = raw;
        if (raw.find('&') != std::string_view::npos) {
            if (!resolveReferences(raw, &resolved))
                return false;
            decoded = resolved;
        }
        // Done after the references are resolved, and on unsigned bytes: as a signed char, the
        // lead byte 0xC3 of é would be negative and fail as a control character.
        for (const char c : decoded) {
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n')
                return false;
        }
        // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
        // call.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        *out = utf8(QByteArrayView(decoded.data(), qsizetype(decoded.size())));
        if (utf8.hasError())
            return false;
        for (const QChar c : *out) {
            // The surrogate units of characters above FFFF lie below this limit, so only FFFE and
            // FFFF are refused.
            if (c.unicode() >= 0xFFFE)
                return false;
        }
        return true;
    }

    // Copies raw to out and replaces each reference once, left to right; what a replacement yields
    // is not looked at again. So &amp;lt; gives the four characters &lt; and not a '<'.
    static bool resolveReferences(std::string_view raw, std::string* out)
    {
        out->reserve(raw.size());
        size_t at = 0;
        while (at < raw.size()) {
            if (raw[at] != '&') {
                out->push_back(raw[at++]);
                continue;
            }
            const size_t end = raw.find(';', at);
            if (end == std::string_view::npos)
                return false;
            const std::string_view name = raw.substr(at + 1, end - at - 1);
            at = end + 1;
            if (name == "lt")
                out->push_back('<');
            else if (name == "gt")
                out->push_back('>');
            else if (name == "amp")
                out->push_back('&');
            else if (name == "quot")
                out->push_back('"');
            else if (name == "apos")
                out->push_back('\'');
            else if (!appendCharacterReference(name, out))
                return false;
        }
        return true;
    }

    static bool appendCharacterReference(std::string_view name, std::string* out)
    {
        if (name.size() < 2 || name[0] != '#')
            return false;
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        // Eight digits cannot overflow the 32 bits of code: the largest are FFFFFFFF in
        // hexadecimal and 99999999 in decimal.
        if (digits.empty() || digits.size() > 8)
            return false;
        char32_t code = 0;
        for (const char c : digits) {
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                return false;
            // For #x41 the digits 4 and 1 give 4 * 16 + 1 = 65, the letter A.
            code = code * (hex ? 16 : 10) + char32_t(digit);
        }
        // Control characters would be refused when checking the text's bytes.
        if (!isXmlChar(code) || code < 0x20)
            return false;
        const QByteArray utf8 = QString::fromUcs4(&code, 1).toUtf8();
        out->append(utf8.constData(), size_t(utf8.size()));
        return true;
    }

    // <name>text</name>, the reader standing past the start tag.
    bool elementText(std::string_view name, QString* out)
    {
        std::string_view endName;
        bool closing = false;
        bool empty = false;
        // text must run first, since it stops on the '<' where tag starts. A nested element fails,
        // as its tag is not a closing one.
        return text(out) && tag(&endName, &closing, &empty) && closing && endName == name;
    }

    // Moves to the next tag, over white space only.
    bool nextTag(std::string_view* name, bool* closing, bool* empty)
    {
        skipSpace();
        return tag(name, closing, empty);
    }

    bool value(int depth, QVariant& out)
    {
        std::string_view name;
        bool closing = false;
        bool empty = false;
        return nextTag(&name, &closing, &empty) && !closing && valueAfterTag(name, empty, depth, out);
    }

    bool valueAfterTag(std::string_view name, bool empty, int depth, QVariant& out)
    {
        // Tested before the kind, as in the full reader: the root has depth 0, so a value at depth
        // 256 is read and one at 257 refused.
        if (depth > kMaxDepth)
            return false;
        if (name == "dict")
            return empty ? (out = QVariantMap(), true) : dict(depth, out);
        if (name == "array")
            return empty ? (out = QVariantList(), true) : array(depth, out);
        if (name == "true" || name == "false") {
            out = name == "true";
            // Only the self-closing form is accepted; a true with a separate end tag goes to the
            // full reader.
            return empty;
        }
        if (empty)
            return false;
        QString content;
        if (!elementText(name, &content))
            return false;
        QString problem;
        // problem is dropped, because the full reader hands the same text to the same function and
        // reports it.
        return PlistScalarFromText(QString::fromLatin1(name.data(), qsizetype(name.size())), content, out, problem);
    }

    bool dict(int depth, QVariant& out)
    {
        QVariantMap map;
        for (;;) {
            std::string_view name;
            bool closing = false;
            bool empty = false;
            if (!nextTag(&name, &closing, &empty))
                return false;
            if (closing) {
                if (name != "dict")
                    return false;
                out = std::move(map);
                return true;
            }
            QString key;
            if (name != "key" || empty || !elementText("key", &key))
                return false;
            if (!nextTag(&name, &closing, &empty) || closing)
                return false;
            QVariant item;
            if (!valueAfterTag(name, empty, depth + 1, item))
                return false;
            // A repeated key replaces the earlier value, as the full reader's insert does.
            map.insert(key, item);
        }
    }

    bool array(int depth, QVariant& out)
    {
        QVariantList list;
        for (;;) {
            std::string_view name;
            bool closing = false;
            bool empty = false;
            if (!nextTag(&name, &closing, &empty))
                return false;
            if (closing) {
                if (name != "array")
                    return false;
                out = std::move(list);
                return true;
            }
            QVariant item;
            if (!valueAfterTag(name, empty, depth + 1, item))
                return false;
            list.append(item);
        }
    }

    // Views the caller's bytes without owning them, so they must outlive the reader.
    std::string_view m_xml;
    // Never beyond m_xml.size(), which substr in take relies on: it throws for a start past the
    // end.
    size_t m_at = 0;
};

} // namespace

bool ReadPlainPlistXml(const QByteArray& xml, QVariant& out)
{
    return PlainReader(std::string_view(xml.constData(), size_t(xml.size()))).run(out);
}

} // namespace platform::plist
