#include "platform/foundation/PlistXmlReader.h"

#include "platform/foundation/PlistScalars.h"
#include "platform/foundation/PlistXmlQuickRead.h"

#include <QXmlStreamReader>

namespace platform::plist {
namespace {

class Reader {
public:
    explicit Reader(const QByteArray& xml)
        : m_xml(xml)
    {
    }

    bool run(QVariant& out, QString& error)
    {
        if (!nextElement() || m_xml.name() != u"plist")
            return fail(error, m_problem.isEmpty() ? QStringLiteral("no <plist> element") : m_problem);
        if (!nextElement() || !value(0, out))
            return fail(error, m_problem.isEmpty() ? QStringLiteral("empty property list") : m_problem);
        // The rest of the document must be well-formed as well.
        while (!m_xml.atEnd())
            m_xml.readNext();
        if (m_xml.hasError())
            return fail(error, {});
        return true;
    }

private:
    bool fail(QString& error, const QString& why)
    {
        error = m_xml.hasError() ? m_xml.errorString() : why;
        return false;
    }

    // Moves to the next start element; false at an end element or the end.
    bool nextElement()
    {
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement: return true;
            case QXmlStreamReader::EndElement: return false;
            case QXmlStreamReader::Invalid: return false;
            case QXmlStreamReader::DTD:
                // Declarations of its own (entities) could hide markup, and levels, from the depth count.
                if (m_xml.text().contains(u'[') || m_xml.text().count(u'<') > 1)
                    return problem(QStringLiteral("property list with its own document type definition"));
                break;
            default: break;
            }
        }
        return false;
    }

    bool problem(const QString& why)
    {
        if (m_problem.isEmpty())
            m_problem = why;
        return false;
    }

    // Reads the value whose start element the reader stands on.
    bool value(int depth, QVariant& out)
    {
        if (depth > kMaxDepth)
            return problem(QStringLiteral("nested too deeply"));
        const auto name = m_xml.name();
        if (name == u"dict")
            return dict(depth, out);
        if (name == u"array")
            return array(depth, out);
        if (name == u"true" || name == u"false") {
            out = name == u"true";
            m_xml.skipCurrentElement();
            return !m_xml.hasError();
        }
        const QString element = name.toString();
        const QString text = m_xml.readElementText();
        if (m_xml.hasError())
            return false;
        QString why;
        return PlistScalarFromText(element, text, out, why) || problem(why);
    }

    bool dict(int depth, QVariant& out)
    {
        QVariantMap map;
        while (nextElement()) {
            if (m_xml.name() != u"key")
                return problem(QStringLiteral("dictionary entry without a key"));
            const QString key = m_xml.readElementText();
            if (m_xml.hasError())
                return false;
            QVariant item;
            if (!nextElement())
                return problem(QStringLiteral("key without a value"));
            if (!value(depth + 1, item))
                return false;
            map.insert(key, item);
        }
        if (m_xml.hasError())
            return false;
        out = map;
        return true;
    }

    bool array(int depth, QVariant& out)
    {
        QVariantList list;
        while (nextElement()) {
            QVariant item;
            if (!value(depth + 1, item))
                return false;
            list.append(item);
        }
        if (m_xml.hasError())
            return false;
        out = list;
        return true;
    }

    QXmlStreamReader m_xml;
    QString m_problem;
};

} // namespace

bool ReadPlistXml(const QByteArray& xml, QVariant& out, QString& error)
{
    // Nearly every list is in the plain form the program writes, which a
    // reader of that form alone reads several times faster; anything else
    // (and every fault) goes through the full XML reader.
    return ReadPlainPlistXml(xml, out) || ReadPlistXmlFully(xml, out, error);
}

bool ReadPlistXmlFully(const QByteArray& xml, QVariant& out, QString& error)
{
    Reader reader(xml);
    if (!reader.run(out, error)) {
        out = QVariant();
        return false;
    }
    return true;
}

} // namespace platform::plist
