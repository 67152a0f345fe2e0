#pragma once

#include <QString>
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
    QString alternativa{}; // Comum: CONSULTA on this screen opens it too
};

// The module's own entry first, then the provider's.
std::optional<TelaProvider> TelaDoProvider(const QString &modulo, const QString &provider);

// The screen a table's records belong to, wherever a session reads them (a provider's own SELECT,
// a client's command text, a server method): the registers of people, whose records the rights
// keep (the owners' by the owner access levels and their confidentiality, see DireitosLeitura). Tables every screen shows or chooses from (properties,
// brokers, banks, cities and the other lookups) belong to none and stay open.
std::optional<TelaProvider> TelaDaTabela(const QString &tabela);
