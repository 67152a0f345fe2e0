/*
 * Parses an INI text into a list of lines, each marked as section header, entry or other, and
 * answers every lookup by scanning that list. sectionLine, sectionEnd and entryLine find
 * positions, and the readers and writers are built on them. Changes edit the list in memory only;
 * toBytes joins the lines' texts again and save puts them on disk. No index is kept, so positions
 * must be looked up again after a line is inserted or removed.
 */
#include "platform/core/IniFile.h"

#include "platform/core/Errors.h"
#include "platform/core/Windows1252.h"

#include <QFile>
#include <QSaveFile>

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// Refuses names and values that would not read back as written. The value is checked before it is
// trimmed, so even a line break at its end is refused.
void checkNames(const QString &section, const QString &key, const QString &value)
{
    const QString trimmedKey = key.trimmed();
    // Reading ends a section name at the first "]", so a name holding one would come back cut
    // short.
    if (section.trimmed().isEmpty() || hasLineBreak(section) || section.contains(u']'))
        throw AppError(QStringLiteral("Nome de seção inválido para o arquivo INI: \"%1\".").arg(section));
    // Reading splits an entry at its first "=", and a line starting with "[" or ";" can be taken
    // for a header or a comment.
    if (trimmedKey.isEmpty() || hasLineBreak(key) || key.contains(u'=') || trimmedKey.startsWith(u'[')
        || trimmedKey.startsWith(u';'))
        throw AppError(QStringLiteral("Nome de chave inválido para o arquivo INI: \"%1\".").arg(key));
    if (hasLineBreak(value))
        throw AppError(QStringLiteral("O valor da chave \"%1\" não pode ter quebra de linha.").arg(key));
}

} // namespace

IniFile IniFile::load(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return IniFile();
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(path, file.errorString()));
    return fromBytes(file.readAll());
}

IniFile IniFile::fromBytes(QByteArrayView bytes)
{
    IniFile ini;
    ini.m_byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    // The first line break decides the style for the whole file: "a=1\nb=2" gives "\n", while a
    // text with no break at all keeps the default "\r\n".
    const qsizetype firstBreak = bytes.indexOf('\n');
    if (firstBreak >= 0 && (firstBreak == 0 || bytes[firstBreak - 1] != '\r'))
        ini.m_lineBreak = QStringLiteral("\n");
    for (const QString &text : TextLines::split(TextLines::decodeUtf8OrWindows1252(bytes))) {
        Line line;
        line.text = text;
        const QString trimmed = text.trimmed();
        // What follows the "]" does not count towards the name: "[Geral] x" is the section
        // "Geral", and the full line stays in text.
        if (trimmed.startsWith(u'[') && trimmed.contains(u']')) {
            line.kind = Line::Kind::Section;
            line.name = trimmed.mid(1, trimmed.indexOf(u']') - 1).trimmed();
        } else if (!trimmed.startsWith(u';') && !trimmed.startsWith(u'#') && trimmed.indexOf(u'=') > 0) {
            // The "=" must come after at least one character, so a line such as "=5" stays Other
            // and is only carried along.
            line.kind = Line::Kind::Entry;
            const qsizetype equals = trimmed.indexOf(u'=');
            // Only the first "=" separates: "a = b=c" gives the name "a" and the value "b=c".
            line.name = trimmed.left(equals).trimmed();
            line.value = trimmed.mid(equals + 1).trimmed();
        }
        ini.m_lines.append(line);
    }
    return ini;
}

// Uses each line's text, not its name and value, so a change must update text too. Every line, the
// last included, ends with the one break style found on reading, so mixed breaks come out uniform.
QByteArray IniFile::toBytes() const
{
    QString text;
    for (const Line &line : m_lines)
        text += line.text + m_lineBreak;
    return (m_byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
}

void IniFile::save(const QString &path) const
{
    QSaveFile file(path);
    const QByteArray bytes = toBytes();
    // The steps run in order and stop at the first failure. Without a successful commit the
    // temporary file is dropped when the QSaveFile is destroyed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, file.errorString()));
}

// Index of the first header with this name, or -1. Later sections of the same name are never
// reached through it.
qsizetype IniFile::sectionLine(const QString &section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Line::Kind::Section && sameName(m_lines[i].name, section.trimmed()))
            return i;
    }
    return -1;
}

// One past the section's last line: the next section's header or the end of the file.
qsizetype IniFile::sectionEnd(qsizetype sectionLine) const
{
    qsizetype i = sectionLine + 1;
    while (i < m_lines.size() && m_lines[i].kind != Line::Kind::Section)
        ++i;
    return i;
}

// Index of the first entry with this key, or -1. Only the first section of that name is searched,
// up to the next header, so entries in a repeated section are not found.
qsizetype IniFile::entryLine(const QString &section, const QString &key) const
{
    const qsizetype start = sectionLine(section);
    if (start < 0)
        return -1;
    const qsizetype end = sectionEnd(start);
    for (qsizetype i = start + 1; i < end; ++i) {
        if (m_lines[i].kind == Line::Kind::Entry && sameName(m_lines[i].name, key.trimmed()))
            return i;
    }
    return -1;
}

bool IniFile::hasSection(const QString &section) const
{
    return sectionLine(section) >= 0;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    return entryLine(section, key) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // A header counts only if a lookup by its name leads back to it, which leaves out repeated
        // names, also those differing only in case.
        if (m_lines[i].kind == Line::Kind::Section && sectionLine(m_lines[i].name) == i)
            names.append(m_lines[i].name);
    }
    return names;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    const qsizetype start = sectionLine(section);
    if (start < 0)
        return names;
    const qsizetype end = sectionEnd(start);
    for (qsizetype i = start + 1; i < end; ++i) {
        // Same test as in sections(): a repeated key is listed once, at the position value() reads
        // from.
        if (m_lines[i].kind == Line::Kind::Entry && entryLine(section, m_lines[i].name) == i)
            names.append(m_lines[i].name);
    }
    return names;
}

// The default stands for a missing key only; a key that is there with nothing after "=" gives an
// empty text.
QString IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    const qsizetype i = entryLine(section, key);
    return i < 0 ? defaultValue : m_lines[i].value;
}

// A missing or empty value fails the number conversion and so ends at the default. For example "2"
// and "TRUE" give true, "0" gives false and "abc" gives the default.
bool IniFile::boolValue(const QString &section, const QString &key, bool defaultValue) const
{
    const QString text = value(section, key);
    if (sameName(text, QStringLiteral("true")))
        return true;
    if (sameName(text, QStringLiteral("false")))
        return false;
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    return ok ? number != 0 : defaultValue;
}

int IniFile::intValue(const QString &section, const QString &key, int defaultValue) const
{
    // Conversion also fails for a number outside the range of int, which then gives the default
    // too.
    bool ok = false;
    const int number = value(section, key).toInt(&ok);
    return ok ? number : defaultValue;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    // Checked before anything is touched, so a refused call leaves the lines as they were.
    checkNames(section, key, value);
    Line entry;
    entry.kind = Line::Kind::Entry;
    entry.name = key.trimmed();
    entry.value = value.trimmed();
    entry.text = entry.name + u'=' + entry.value;

    const qsizetype existing = entryLine(section, key);
    if (existing >= 0) {
        entry.name = m_lines[existing].name; // keep the spelling the file has
        // The line is written anew, so its spacing is not kept: "Cor = 1" set to 2 becomes
        // "Cor=2".
        entry.text = entry.name + u'=' + entry.value;
        m_lines[existing] = entry;
        return;
    }
    qsizetype start = sectionLine(section);
    if (start < 0) {
        Line header;
        header.kind = Line::Kind::Section;
        header.name = section.trimmed();
        header.text = u'[' + header.name + u']';
        m_lines.append(header);
        start = m_lines.size() - 1;
    }
    // After the section's last entry, so blank lines and comments that end the section stay after it.
    qsizetype insertAt = start + 1;
    // With the header at 4, entries at 5 and 6, a blank at 7 and the next header at 8, the new
    // entry goes in at 7. A section without entries gets it directly below its header.
    const qsizetype end = sectionEnd(start);
    for (qsizetype i = start + 1; i < end; ++i) {
        if (m_lines[i].kind == Line::Kind::Entry)
            insertAt = i + 1;
    }
    m_lines.insert(insertAt, entry);
}

void IniFile::setBool(const QString &section, const QString &key, bool value)
{
    // Written as 1 or 0, which boolValue reads back through its number branch.
    setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::setInt(const QString &section, const QString &key, int value)
{
    setValue(section, key, QString::number(value));
}

// Removes the first match only; if the section repeats the key, the next one becomes the one that
// is read. A missing key changes nothing.
void IniFile::removeKey(const QString &section, const QString &key)
{
    const qsizetype i = entryLine(section, key);
    if (i >= 0)
        m_lines.removeAt(i);
}

void IniFile::removeSection(const QString &section)
{
    const qsizetype start = sectionLine(section);
    // Everything up to the next header goes, including comments and blank lines placed just above
    // that header. A later section of the same name then becomes the one found.
    if (start >= 0)
        m_lines.remove(start, sectionEnd(start) - start);
}
