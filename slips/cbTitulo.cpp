/*
 * Copies titles field by field and keeps them in an ordered list that owns each one through a
 * unique_ptr. A title cannot be copied by the language, so Add builds a new one and fills it with
 * Assign, while Insert and SetItem take over the caller's pointer. Access by position passes
 * ValidarIndice first, which throws before the vector is touched.
 */
#include "slips/cbTitulo.h"

#include "slips/cbErros.h"

TcbTitulo::TcbTitulo()
    : LocalPagamento(QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"))
{
}

// The list is written by hand: a field added to the class must be added here too, or copies lose
// it silently, those made by Add included. Fields left out keep the value the target already had.
void TcbTitulo::Assign(const TcbTitulo &ATitulo)
{
    OcorrenciaOriginal = ATitulo.OcorrenciaOriginal;
    DescricaoOcorrenciaOriginal = ATitulo.DescricaoOcorrenciaOriginal;
    TipoOcorrencia = ATitulo.TipoOcorrencia;
    MotivoRejeicaoComando = ATitulo.MotivoRejeicaoComando;
    DescricaoMotivoRejeicaoComando = ATitulo.DescricaoMotivoRejeicaoComando;
    Cedente.Assign(ATitulo.Cedente);
    Sacado.Assign(ATitulo.Sacado);
    LocalPagamento = ATitulo.LocalPagamento;
    SeuNumero = ATitulo.SeuNumero;
    NossoNumero = ATitulo.NossoNumero;
    NumeroDocumento = ATitulo.NumeroDocumento;
    Carteira = ATitulo.Carteira;
    AceiteDocumento = ATitulo.AceiteDocumento;
    EspecieDocumento = ATitulo.EspecieDocumento;
    DataProcessamento = ATitulo.DataProcessamento;
    DataDocumento = ATitulo.DataDocumento;
    DataVencimento = ATitulo.DataVencimento;
    DataOcorrencia = ATitulo.DataOcorrencia;
    DataCredito = ATitulo.DataCredito;
    DataAbatimento = ATitulo.DataAbatimento;
    DataDesconto = ATitulo.DataDesconto;
    DataMoraJuros = ATitulo.DataMoraJuros;
    DataMulta = ATitulo.DataMulta;
    DataProtesto = ATitulo.DataProtesto;
    DataBaixa = ATitulo.DataBaixa;
    ValorDocumento = ATitulo.ValorDocumento;
    ValorPago = ATitulo.ValorPago;
    ValorDespesaCobranca = ATitulo.ValorDespesaCobranca;
    ValorAbatimento = ATitulo.ValorAbatimento;
    ValorDesconto = ATitulo.ValorDesconto;
    ValorMoraJuros = ATitulo.ValorMoraJuros;
    TipoMoraJuros = ATitulo.TipoMoraJuros;
    ValorMulta = ATitulo.ValorMulta;
    ValorIOF = ATitulo.ValorIOF;
    ValorOutrasDespesas = ATitulo.ValorOutrasDespesas;
    ValorOutrosCreditos = ATitulo.ValorOutrosCreditos;
    Instrucoes = ATitulo.Instrucoes;
    InstrucoesDescricao = ATitulo.InstrucoesDescricao;
    InstrucoesValor = ATitulo.InstrucoesValor;
    ResumoCobranca = ATitulo.ResumoCobranca;
    EmissaoBoleto = ATitulo.EmissaoBoleto;
}

int TcbTituloList::Add(const TcbTitulo &ATitulo)
{
    // Starting from a new title means that what Assign skips holds its default in the copy, such
    // as Carne false, whatever the source has.
    auto copia = std::make_unique<TcbTitulo>();
    copia->Assign(ATitulo);
    m_titulos.push_back(std::move(copia));
    return Count() - 1;
}

void TcbTituloList::Insert(int Index, std::unique_ptr<TcbTitulo> ATitulo)
{
    // One more than Count() is allowed so that a title can go at the end: with 3 titles, 0 to 3
    // pass and 4 throws. ATitulo must not be null, since Items dereferences what is stored.
    ValidarIndice(Index, Count() + 1);
    m_titulos.insert(m_titulos.begin() + Index, std::move(ATitulo));
}

void TcbTituloList::SetItem(int Index, std::unique_ptr<TcbTitulo> ATitulo)
{
    ValidarIndice(Index, Count());
    // The title that stood here is destroyed, so references to it from Items end with this line.
    m_titulos[Index] = std::move(ATitulo);
}

int TcbTituloList::Remove(const TcbTitulo *ATitulo)
{
    const int indice = IndexOf(ATitulo);
    if (indice >= 0)
        m_titulos.erase(m_titulos.begin() + indice);
    return indice;
}

// Compares addresses, not contents: after Add, the caller's own title is not found, only the
// stored copy is.
int TcbTituloList::IndexOf(const TcbTitulo *ATitulo) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_titulos[i].get() == ATitulo)
            return i;
    return -1;
}

TcbTitulo &TcbTituloList::Items(int Index)
{
    ValidarIndice(Index, Count());
    return *m_titulos[Index];
}

const TcbTitulo &TcbTituloList::Items(int Index) const
{
    ValidarIndice(Index, Count());
    return *m_titulos[Index];
}

void TcbTituloList::ValidarIndice(int Index, int limite) const
{
    // The limit itself is outside the range, so an empty list refuses every index Items or SetItem
    // is given.
    if (Index < 0 || Index >= limite)
        throw SlipError(QStringLiteral("Índice da lista fora dos limites (%1)").arg(Index));
}
