#pragma once

#include <QString>

class Connection;

// The update trigger of a finance table (contareceber_parcelas, contapagar_parcelas) refuses to
// change a settled instalment. A reversal switches it off for its own session only: every other
// session keeps it, and a session that ends takes its switch with it.
//   Firebird: the session variable TRIGGER_<table less its last letter>_UPDATE of USER_SESSION,
//             'FALSE' for off, removed for on; the trigger of that name tests it.
//   MySQL:    @trigger_<table less its last letter>_before_update, FALSE for off, NULL for on.
namespace UpdateTrigger {

// Switches the table's update trigger on or off for the connection's session. The table must be
// a plain name (letters, digits, "_").
void setEnabled(Connection &connection, const QString &table, bool enabled);

} // namespace UpdateTrigger

// Switches the trigger off for the lifetime of the object and on again when it goes, whether the
// work in between succeeded or threw.
//
//   UpdateTriggerOff off(connection, "contareceber_parcelas");
//   ... reverse the settlement ...
class UpdateTriggerOff {
public:
    UpdateTriggerOff(Connection &connection, QString table);
    ~UpdateTriggerOff();
    UpdateTriggerOff(const UpdateTriggerOff &) = delete;
    UpdateTriggerOff &operator=(const UpdateTriggerOff &) = delete;

private:
    Connection &m_connection;
    QString m_table;
};
