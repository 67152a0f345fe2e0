/*
 * Supplies the fixed choices that the person panels copy into their boxes. Each list is built on
 * the first call and shared by reference from then on, so callers can read it freely but not
 * change it. The order written here is the order the user sees.
 */
#include "client/people/PessoaListas.h"

namespace PessoaListas {

const QStringList &Ufs()
{
    // Splitting at each single space gives 27 codes. Split keeps empty parts, so a doubled space
    // would add a blank choice.
    static const QStringList ufs = QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO")
                                       .split(QLatin1Char(' '));
    return ufs;
}

const QStringList &Nacionalidades()
{
    static const QStringList nacionalidades{
        QStringLiteral("Alemão"),     QStringLiteral("Argentino"),  QStringLiteral("Belga"),
        QStringLiteral("Boliviano"),  QStringLiteral("Brasileira"), QStringLiteral("Britânico"),
        QStringLiteral("Canadense"),  QStringLiteral("Chileno"),    QStringLiteral("Chinês"),
        QStringLiteral("Coreano"),    QStringLiteral("Espanhol"),   QStringLiteral("Francês"),
        QStringLiteral("Italiano"),   QStringLiteral("Japonês"),    QStringLiteral("Naturalizado Brasileiro"),
        QStringLiteral("Norte-Americano"), QStringLiteral("Paraguaio"), QStringLiteral("Português"),
        QStringLiteral("Suiço"),      QStringLiteral("Uruguaio"),
    };
    return nacionalidades;
}

const QStringList &EstadosCivis()
{
    // Unlike the states and nationalities, these are not in alphabetical order.
    static const QStringList estados{QStringLiteral("Solteiro(a)"),  QStringLiteral("Casado(a)"), QStringLiteral("Divorciado(a)"),
                                     QStringLiteral("Viúvo(a)"),     QStringLiteral("Separado(a)"),
                                     QStringLiteral("Comunhão Estável")};
    return estados;
}

const QStringList &TiposTelefone()
{
    static const QStringList tipos{QStringLiteral("Celular"), QStringLiteral("Comercial"), QStringLiteral("Fax"),
                                   QStringLiteral("Residencial")};
    return tipos;
}

} // namespace PessoaListas
