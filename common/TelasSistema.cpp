/*
 * Supplies two fixed tables: the screens with their ids, and the bands that group those ids. Each
 * is built on its first call and then handed out by reference, so callers share one list that they
 * cannot change. The bands refer to the screens only by number, so a change to the ids in the
 * first table must be matched in the second.
 */
#include "common/TelasSistema.h"

namespace TelasSistema {

// Near-identical names are separate entries with their own ids, such as 18 "Empreendimento" and 45
// "Empreendimentos".
const QList<Tela> &Todas()
{
    // Bands: registers (1-6), parameters (7-20), administration and its reports (21-30; the
    // report templates name 28 for bank slips and 30 for receipts), finance (31-36), further
    // reports and documents (37-42); then the names some forms use besides their menu's.
    static const QList<Tela> telas{
        {1, PreCadastro},
        {2, Imovel},
        {3, Proprietario},
        {4, InquilinoComprador},
        {5, Outros},
        {6, FiadorAvalista},
        {7, Corretor},
        {8, CadastroContrato},
        {9, SubtipoImovel},
        {10, PlanoContas},
        {11, Parcelamentos},
        {12, QStringLiteral("Departamentos")},
        {13, QStringLiteral("Bancos")},
        {14, QStringLiteral("Moeda")},
        {15, IndicesReajustes},
        {16, QStringLiteral("Google Earth")},
        {17, EventosLocacao},
        {18, Empreendimento},
        {19, VeiculoComunicacao},
        {20, Bairros},
        {21, CentralRelacionamento},
        {22, AdministracaoLocacao},
        {23, AdministracaoVenda},
        {24, ReservaImovel},
        {25, FilaCorretores},
        {26, Dimob},
        {27, NotaPromissoria},
        {28, BoletosBancarios},
        {29, DemonstrativoRepasse},
        {30, Recibos},
        {31, Contas},
        {32, ContasReceber},
        {33, ContasReceberAberto},
        {34, ContasPagar},
        {35, ContasPagarAberto},
        {36, FluxoCaixa},
        {37, Cheque},
        {38, QStringLiteral("Recibos Contas a Pagar")},
        {39, EnviarEmail},
        {40, QStringLiteral("Relatórios")},
        {41, ImpressaoContratos},
        {42, ImpostoRenda},
        {43, QStringLiteral("Configurar Boleto")},
        {44, QStringLiteral("AnotacaoFinanceiro")},
        {45, QStringLiteral("Empreendimentos")},
        {46, ImovelCaracteristica},
        {47, ImovelIndisponibilidade},
        {48, ImovelVisita},
        {49, QStringLiteral("NotaPromissoria")},
        {50, QStringLiteral("Principal")},
        {51, Usuarios},
        {52, QStringLiteral("Veiculo de Comunicacao")},
        {53, QStringLiteral("Arquivo Retorno")},
    };
    return telas;
}

const QList<Faixa> &Faixas()
{
    // The lower bound is exclusive, so each band starts with the number that ends the one before:
    // id 20 belongs to {6, 20} and id 21 is the first of {20, 30}. Ids 43 to 53 fall in no band.
    static const QList<Faixa> faixas{{0, 6}, {6, 20}, {20, 30}, {30, 36}, {36, 42}};
    return faixas;
}

} // namespace TelasSistema
