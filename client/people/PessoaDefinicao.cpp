/*
 * Holds one constant record per kind of person, so that shared code such as PessoaNormalizar reads
 * the differences as data instead of branching on the kind. Each function builds its record on the
 * first call and returns a reference to that same object afterwards. Values are matched to
 * PessoaDefinicao's fields by position, and an empty QString holds the place of an unused one.
 * Most neighbours are strings, so a value left out or a field inserted midway can shift the rest
 * and still compile.
 */
#include "client/people/PessoaDefinicao.h"

namespace PessoasDefinicoes {

// The two reference lists pair by position: FK2IMOVEL_PARTILHAS, the first constraint, belongs to
// "Cadastro de Imóvel", the first screen. Both have five entries here, and a constraint added to
// one list needs its screen at the same place in the other. CONFIDENCIAL becomes "Não" only where
// the record has no value yet.
const PessoaDefinicao &Proprietario()
{
    static const PessoaDefinicao d{
        QStringLiteral("TfrmProprietario"),
        QStringLiteral("Proprietário"),
        QStringLiteral("Proprietário"),
        QStringLiteral("proprietarios"),
        QStringLiteral("cdsProprietario"),
        QStringLiteral("cdsLookupProprietario"),
        QStringLiteral("PROPRIETARIO_ID"),
        QStringLiteral("proprietario_id"),
        QStringLiteral("Proprietario"),
        QStringLiteral("Proprietários"),
        QStringLiteral("Proprietario"),
        QStringLiteral("PROPRIETARIOCODIGOALTERAR"),
        {QStringLiteral("FK2IMOVEL_PARTILHAS"), QStringLiteral("FK6CONTAPAGARS"), QStringLiteral("FK6CONTARECEBERS"),
         QStringLiteral("FK5ANOTACAOS"), QStringLiteral("FK1LOCACAO_BENEFICIARIOS")},
        {QStringLiteral("Cadastro de Imóvel"), QStringLiteral("Contas a pagar"), QStringLiteral("Contas a receber"),
         QStringLiteral("Anotações"), QStringLiteral("Beneficiário de Locação")},
        true,
        {{QStringLiteral("CONFIDENCIAL"), QStringLiteral("Não")}},
    };
    return d;
}

// Seven constraints face seven screens. "Contas a Receber" stands twice because two constraints,
// FK3CONTARECEBERS and FK5CONTARECEBERS, lead to it, so removing the repeated name would break the
// pairing. Only this record and the owner's name a settings column for typing the code.
const PessoaDefinicao &InquilinoComprador()
{
    static const PessoaDefinicao d{
        QStringLiteral("TfrmInquilinoComprador"),
        QStringLiteral("Inquilino e Comprador"),
        QStringLiteral("Inquilino e Comprador"),
        QStringLiteral("inquilinocompradors"),
        QStringLiteral("cdsInquilinoComprador"),
        QStringLiteral("cdsLookupInquilinoComprador"),
        QStringLiteral("INQUILINOCOMPRADOR_ID"),
        QStringLiteral("INQUILINOCOMPRADOR_ID"),
        QStringLiteral("InquilinoComprador"),
        QStringLiteral("Inquilino e Comprador"),
        QStringLiteral("Inquilino ou Comprador"),
        QStringLiteral("INQUILINOCOMPRADORCODIGOALTERAR"),
        {QStringLiteral("FK3CONTARECEBERS"), QStringLiteral("FK4RESERVAS"), QStringLiteral("FK3CONTAPAGARS"),
         QStringLiteral("FK2VENDA_COMPRADORS"), QStringLiteral("FK2LOCACAO_INQUILINOS"), QStringLiteral("FK3ANOTACAOS"),
         QStringLiteral("FK5CONTARECEBERS")},
        {QStringLiteral("Contas a Receber"), QStringLiteral("Reserva de Imóvel"), QStringLiteral("Contas a pagar"),
         QStringLiteral("Administração de Venda"), QStringLiteral("Administração de Locação"), QStringLiteral("Anotações"),
         QStringLiteral("Contas a Receber")},
        true,
        {},
    };
    return d;
}

// Leads have no lookup, finance column, search mode or code setting, so those places stay empty.
// The empty padroes list before the last value must stay too: it lets "Insc. Estadual:" reach
// rotuloInscricao, which keeps its default "I.E:" in the other records.
const PessoaDefinicao &PreCadastro()
{
    static const PessoaDefinicao d{
        QStringLiteral("TfrmPreCadastro"),
        QStringLiteral("Pré-Cadastro"),
        QStringLiteral("Pré-Cadastro"),
        QStringLiteral("precadastros"),
        QStringLiteral("cdsPreCadastro"),
        QString(),
        QStringLiteral("PRECADASTRO_ID"),
        QString(),
        QString(),
        QStringLiteral("Pré-Cadastro"),
        QStringLiteral("Pre-Cadastro"),
        QString(),
        {QStringLiteral("FK5CONTARECEBERS"), QStringLiteral("FK5ANOTACAOS"), QStringLiteral("FK5CONTAPAGARS"), QStringLiteral("FK3RESERVAS")},
        {QStringLiteral("Contas a receber"), QStringLiteral("Anotações"), QStringLiteral("Contas a pagar"), QStringLiteral("Reservas")},
        true,
        {},
        QStringLiteral("Insc. Estadual:"),
    };
    return d;
}

// Guarantors have a lookup to refresh but no finance column, so the finance forms never get one
// back. With padroes empty, normalisation fills INATIVO and then only what the natural or legal
// person switch asks for.
const PessoaDefinicao &Fiador()
{
    static const PessoaDefinicao d{
        QStringLiteral("TfrmFiador"),
        QStringLiteral("Fiador e Avalista"),
        QStringLiteral("Fiador e Avalista"),
        QStringLiteral("fiadoravalistas"),
        QStringLiteral("cdsFiadorAvalista"),
        QStringLiteral("cdsLookupFiadorAvalista"),
        QStringLiteral("FIADORAVALISTA_ID"),
        QString(),
        QStringLiteral("Fiador"),
        QStringLiteral("Fiador e Avalista"),
        QStringLiteral("Fiador ou Avalista"),
        QString(),
        {QStringLiteral("FK2LOCACAO_FIADORS"), QStringLiteral("FK2VENDA_AVALISTAS"), QStringLiteral("FK2ANOTACAOS"),
         QStringLiteral("FK2CONTAPAGARS"), QStringLiteral("FK2CONTARECEBERS")},
        {QStringLiteral("Locação de Imóvel"), QStringLiteral("Venda de Imóvel"), QStringLiteral("Anotações"),
         QStringLiteral("Contas a pagar"), QStringLiteral("Contas a receber")},
        true,
        {},
    };
    return d;
}

// The one record with pessoaTipo false. PessoaNormalizar returns before its own SEXO default for
// such a person, which is why SEXO "M" is listed here among the defaults. The role fields each
// start as "Não", so a broker without any role set has an explicit answer in all of them. The
// empty contract title means no contracts button.
const PessoaDefinicao &Corretor()
{
    static const PessoaDefinicao d{
        QStringLiteral("TfrmCorretor"),
        QStringLiteral("Corretor"),
        QStringLiteral("Corretor"),
        QStringLiteral("corretors"),
        QStringLiteral("cdsCorretor"),
        QString(),
        QStringLiteral("CORRETOR_ID"),
        QStringLiteral("CORRETOR_ID"),
        QStringLiteral("Corretor"),
        QString(),
        QString(),
        QString(),
        {QStringLiteral("FK1ANOTACAOS"), QStringLiteral("FK1CONTAPAGARS"), QStringLiteral("FK1CONTARECEBERS"),
         QStringLiteral("FK2IMOVEL_COMISSAOS"), QStringLiteral("FK2LOCACAO_COMISSAOS"), QStringLiteral("FK2PRECADASTROS"),
         QStringLiteral("FK2RESERVAS"), QStringLiteral("FK1USUARIOS"), QStringLiteral("FK2VENDA_COMISSAOS")},
        {QStringLiteral("Anotações"), QStringLiteral("Contas a pagar"), QStringLiteral("Contas a receber"),
         QStringLiteral("Cadastro de Imóvel"), QStringLiteral("Locação de Imóvel"), QStringLiteral("Pré-cadastro"),
         QStringLiteral("Reserva de Imóvel"), QStringLiteral("Usuários"), QStringLiteral("Venda de Imóvel")},
        false,
        {{QStringLiteral("SEXO"), QStringLiteral("M")},
         {QStringLiteral("CORRETOR"), QStringLiteral("Não")},
         {QStringLiteral("CAPTADOR"), QStringLiteral("Não")},
         {QStringLiteral("INDICADOR"), QStringLiteral("Não")},
         {QStringLiteral("PLANTONISTA"), QStringLiteral("Não")},
         {QStringLiteral("PROMOTOR"), QStringLiteral("Não")}},
    };
    return d;
}

// Unlike brokers, these contacts keep the natural or legal person switch, so their records go
// through the TFJ steps of normalisation after TFC is filled with "Cliente".
const PessoaDefinicao &Outros()
{
    static const PessoaDefinicao d{
        QStringLiteral("TfrmOutros"),
        QStringLiteral("Outros"),
        QStringLiteral("Outros"),
        QStringLiteral("outros"),
        QStringLiteral("cdsOutros"),
        QString(),
        QStringLiteral("OUTRO_ID"),
        QStringLiteral("OUTRO_ID"),
        QStringLiteral("Outros"),
        QString(),
        QString(),
        QString(),
        {QStringLiteral("FK3LOCACAOS"), QStringLiteral("FK4CONTARECEBERS"), QStringLiteral("FK4CONTAPAGARS"),
         QStringLiteral("FK4ANOTACAOS"), QStringLiteral("FK1IMOVELS"), QStringLiteral("FK1LOCACAO_SEGUROINCENDIOS")},
        {QStringLiteral("Locação de Imóvel"), QStringLiteral("Contas a Receber"), QStringLiteral("Contas a Pagar"),
         QStringLiteral("Anotações"), QStringLiteral("Imóvel"), QStringLiteral("Seguro Incêndio")},
        true,
        {{QStringLiteral("TFC"), QStringLiteral("Cliente")}},
    };
    return d;
}

// The pointers refer to the static records above, so they stay valid while the program runs and
// the caller must not delete them. PreCadastro is absent: code that walks this list does not reach
// the leads.
QList<const PessoaDefinicao *> Todas()
{
    return {&Proprietario(), &InquilinoComprador(), &Fiador(), &Corretor(), &Outros()};
}

} // namespace PessoasDefinicoes
