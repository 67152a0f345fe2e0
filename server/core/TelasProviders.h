#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The screen each provider of the main data modules belongs to, beside their catalogues: the
// server checks the session's rights on that screen when a client opens the provider or applies
// changes through it. Shared lookups and searches belong to no screen and stay unchecked. Names are
// unique among the main modules but for a few two modules declare, which are keyed by module
// ("TDM.dspBoleto"); the partner network's module is never checked.
struct TelaProvider {
    enum class Tipo {
        Comum,               // opening needs CONSULTA
        Proprietario,        // the owners themselves: the owner access levels decide which rows
        ProprietarioDetalhe, // an owner's sub-records: open unless the user has no owner access
        ImovelProprietario,  // a property's owners' shares: opening needs CONSULTA; a confidential
                             // owner's person columns reach only the owners' administrators
        Referencia,          // a list other screens choose from (banks, currencies, chart of
                             // accounts): opening needs no right, changes need the screen's
        Administrativo,      // the agency's set-up other screens read (slip accounts): opening needs
                             // no right, changes need an administrator or a session one authorised
    };
    QString tela;
    Tipo tipo = Tipo::Comum;
    QStringList alternativas{}; // Comum: CONSULTA on any of these screens opens it too
};

// The module's own entry first, then the provider's.
std::optional<TelaProvider> TelaDoProvider(const QString &modulo, const QString &provider);

// The screens a table's records belong to, wherever a session reads them (a provider's own SELECT,
// a client's command text, a server method): reading it needs CONSULTA on one of them. The
// registers of people, whose records the rights keep (the owners' by the owner access levels and
// their confidentiality, see DireitosLeitura); the contracts, their receivables and payables, bank
// entries and cash flow, by the screens that show them; the session's prepared documents by theirs.
std::optional<TelaProvider> TelaDaTabela(const QString &tabela);
// Tables every screen shows or chooses from (properties, brokers, banks, cities and the other
// lookups), the system's own (users, rights, settings) and those whose rows each user reads only in
// part by rules of their own (notes, chat): read without a screen's right.
bool TabelaAberta(const QString &tabela);
