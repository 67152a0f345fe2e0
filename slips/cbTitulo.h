#pragma once

#include "platform/core/Currency.h"
#include "slips/cbModelo.h"
#include "slips/cbTipos.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct BancoRegistrado;

// The bar code of one slip and the typeable line read from it.
class TcbCobCodBar {
public:
    QString Codigo;
    // Five groups with their Modulo10 digits: 54 characters for a 44-digit code. Computed from
    // Codigo on every call; it checks neither length nor digits.
    QString LinhaDigitavel() const;
};

// One collection title. Dates are dates without time; a null QDate is "no date".
class TcbTitulo {
public:
    TcbTitulo();
    TcbTitulo(const TcbTitulo &) = delete;
    TcbTitulo &operator=(const TcbTitulo &) = delete;

    TTipoOcorrencia TipoOcorrencia = TTipoOcorrencia::toRemessaRegistrar;
    QString OcorrenciaOriginal;
    QString DescricaoOcorrenciaOriginal;
    QString MotivoRejeicaoComando;
    QString DescricaoMotivoRejeicaoComando;
    QString LocalPagamento;
    TcbCedente Cedente;
    TcbEmpresa Empresa;
    TcbPessoa Sacado;
    QString SeuNumero;
    QString NossoNumero;
    QString NossoNumeroSaida; // output of FormatarBoleto
    QString NumeroDocumento;
    QString Carteira;
    QString CarteiraSaida;    // output of FormatarBoleto
    TAceiteDocumento AceiteDocumento = TAceiteDocumento::adNao;
    TEspecieDocumento EspecieDocumento = TEspecieDocumento::edAluguel;
    QDate DataProcessamento;
    QDate DataDocumento;
    QDate DataVencimento;
    QDate DataOcorrencia;
    QDate DataCredito;
    QDate DataAbatimento;
    QDate DataDesconto;
    QDate DataMoraJuros;
    QDate DataMulta;
    QDate DataProtesto;
    QDate DataBaixa;
    Currency ValorDocumento; // the face value, also in a return
    Currency ValorPago;      // a return's amount paid, as the bank reports it
    Currency ValorDespesaCobranca;
    Currency ValorAbatimento;
    Currency ValorDesconto;
    Currency ValorMoraJuros;
    TTipoMoraJuros TipoMoraJuros = TTipoMoraJuros::tmReais; // read through CamposComuns::JurosPorDia
    Currency ValorMulta;
    Currency ValorIOF;
    Currency ValorOutrasDespesas;
    Currency ValorOutrosCreditos;
    QStringList Instrucoes;
    QStringList InstrucoesDescricao;
    QStringList InstrucoesValor;
    QStringList ResumoCobranca;
    TEmissaoBoleto EmissaoBoleto = TEmissaoBoleto::ebClienteEmite;
    bool Carne = false;
    bool ContraApresentacao = false;

    // Recomputes the bar code from the title's data into the title's own holder and returns it.
    // Refuses (SlipError) a free field that is not 25 digits or a bar code that would not be 44 digits;
    // the holder keeps its former code then. `localizar` finds the driver (tests give their own); null
    // means the registered drivers.
    // The operations that need the bank's driver are defined with the dispatch, above the model.
    const TcbCobCodBar &CodigoBarra(const BancoRegistrado *(*localizar)(QStringView codigo) = nullptr);
    // The check digit of NossoNumero by the rule of the title's bank.
    QString DigitoNossoNumero() const;
    // Fills NossoNumeroSaida, CarteiraSaida and Cedente.AgenciaCodigoCedente through the bank's driver.
    void CapturarCodigo();

    // Copies everything except the outputs (NossoNumeroSaida, CarteiraSaida,
    // Cedente.AgenciaCodigoCedente), Empresa, Carne, ContraApresentacao and the bar code.
    void Assign(const TcbTitulo &ATitulo);

private:
    void CalcularDadosBoleto();

    TcbCobCodBar m_codigoBarra;
};

// Titles owned by a collection, in order.
class TcbTituloList {
public:
    // Appends a copy (Assign) of the title; the caller keeps its own. Returns the new index.
    int Add(const TcbTitulo &ATitulo);
    // Stores the title itself; the list owns it from now on.
    void Insert(int Index, std::unique_ptr<TcbTitulo> ATitulo);
    void SetItem(int Index, std::unique_ptr<TcbTitulo> ATitulo);
    // Removes and frees the title; its former index, -1 when it is not in the list.
    int Remove(const TcbTitulo *ATitulo);
    int IndexOf(const TcbTitulo *ATitulo) const;

    int Count() const { return int(m_titulos.size()); }
    TcbTitulo &Items(int Index);
    const TcbTitulo &Items(int Index) const;
    void Clear() { m_titulos.clear(); }

private:
    void ValidarIndice(int Index, int limite) const;

    std::vector<std::unique_ptr<TcbTitulo>> m_titulos;
};
