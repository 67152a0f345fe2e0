#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// An INI file kept line by line: reading and writing values leaves every other line (comments,
// blanks, lines it does not understand, the order of sections and keys) as it was. Section and key
// names may hold blanks and accents ("[Último usuário logado]", "Usuário") and are looked up without
// regard to case; the first of two sections or keys of the same name is the one used.
// Files are written in UTF-8; a file that is not valid UTF-8 is read as Windows-1252.
class IniFile {
public:
    IniFile() = default;

    // A missing file reads as an empty one; a file that exists but cannot be read throws AppError.
    static IniFile load(const QString &path);
    static IniFile fromBytes(QByteArrayView bytes);
    // Writes to a temporary file beside the target and renames it over the target, so a failure
    // leaves the old file whole. Throws AppError when it cannot.
    void save(const QString &path) const;
    QByteArray toBytes() const;

    bool hasSection(const QString &section) const;
    bool hasKey(const QString &section, const QString &key) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    // Values are trimmed of surrounding blanks.
    QString value(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    // A whole number: 0 is false, any other true; "true"/"false" are also understood; else the default.
    bool boolValue(const QString &section, const QString &key, bool defaultValue) const;
    int intValue(const QString &section, const QString &key, int defaultValue) const;

    // Changes the key in place, or adds it after the last key of its section (the section is added
    // at the end of the file when missing). A name or value that would break the file (line breaks,
    // "]" in a section, "=" in a key) throws AppError and changes nothing.
    void setValue(const QString &section, const QString &key, const QString &value);
    void setBool(const QString &section, const QString &key, bool value);
    void setInt(const QString &section, const QString &key, int value);

    void removeKey(const QString &section, const QString &key);
    void removeSection(const QString &section);

private:
    struct Line {
        enum class Kind { Other, Section, Entry } kind = Kind::Other;
        QString text;  // as read, or as written by the last change
        QString name;  // section or key name
        QString value; // entry value
    };

    qsizetype sectionLine(const QString &section) const;
    qsizetype sectionEnd(qsizetype sectionLine) const;
    qsizetype entryLine(const QString &section, const QString &key) const;

    QList<Line> m_lines;
    QString m_lineBreak = QStringLiteral("\r\n");
    bool m_byteOrderMark = false;
};
