#pragma once

#include <QString>

// Something that runs an SQL text it is given: a client data set's command text or a server
// provider's statement. The SQL builder writes its text into one.
class CommandTextTarget {
public:
    virtual ~CommandTextTarget() = default;
    virtual void setCommandText(const QString &text) = 0;
};
