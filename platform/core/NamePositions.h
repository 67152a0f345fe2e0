#pragma once

#include <QHash>
#include <QString>

// Where each name of a list stands, for a list searched by name over and over (a hundred fields,
// the same few names asked hundreds of times). Case-insensitive, the first of equal names, as the
// search through the list it stands for. Learned on the first search and again whenever the list's
// length changed or a position found no longer bears the name (a list may change in place); a name
// spelled otherwise than as written, upper or lower case is searched through the list.
class NamePositions {
public:
    // nameAt(i): the name at position i of the list of `count`; -1 when none bears it.
    template <class NameAt>
    int find(const QString &name, int count, const NameAt &nameAt)
    {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (attempt > 0 || m_count != count)
                learn(count, nameAt);
            const auto it = m_positions.constFind(name);
            if (it == m_positions.cend())
                break;
            if (*it < count && nameAt(*it).compare(name, Qt::CaseInsensitive) == 0)
                return *it;
        }
        for (int i = 0; i < count; ++i)
            if (nameAt(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

private:
    template <class NameAt>
    void learn(int count, const NameAt &nameAt)
    {
        m_positions.clear();
        for (int i = count - 1; i >= 0; --i) {
            const QString &name = nameAt(i);
            m_positions.insert(name, i);
            m_positions.insert(name.toUpper(), i);
            m_positions.insert(name.toLower(), i);
        }
        m_count = count;
    }

    QHash<QString, int> m_positions;
    int m_count = -1;
};
