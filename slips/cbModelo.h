#pragma once

#include "slips/cbTipos.h"

#include <QString>
#include <QStringList>

// The people, accounts and banks of a slip. Owned parts are members filled in place; Assign copies
// what each class says it copies (an output such as AgenciaCodigoCedente is never copied), so the
// implicit copies are disabled where they would differ from Assign.

// A text cut to at most N characters whenever it is assigned (state: 2, postal code: 9).
template<qsizetype N>
class TextoLimitado {
public:
    TextoLimitado() = default;
    TextoLimitado(const QString &texto) : m_texto(texto.left(N)) {}
    TextoLimitado &operator=(const QString &texto) { m_texto = texto.left(N); return *this; }
    operator const QString &() const { return m_texto; }
    const QString &texto() const { return m_texto; }
    bool operator==(const TextoLimitado &) const = default;

private:
    QString m_texto;
};

using TEstado = TextoLimitado<2>;
using TCEP = TextoLimitado<9>;

class TcbEndereco {
public:
    QString Rua;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString Cidade;
    TEstado Estado;
    TCEP CEP;
    QString EMail;

    void Assign(const TcbEndereco &AEndereco) { *this = AEndereco; }

    // The CEP as bank files take it: "01430-000" -> "01430000" (hyphen and dots dropped).
    QString CepDigitos() const;

    // Known words (whole words, any case) abbreviated, the first occurrence of each:
    // "Avenida Doutora Ana" -> "Av Dra Ana".
    static QString Abreviar(const QString &Endereco);
};

class TcbBanco {
public:
    TcbBanco() = default;
    TcbBanco(const TcbBanco &) = delete;
    TcbBanco &operator=(const TcbBanco &) = delete;

    // Three digits ("1" -> "001", "0237" -> "237"); "", "0" and "000" leave it empty.
    const QString &Codigo() const { return m_codigo; }
    void setCodigo(const QString &codigo);

    QString UsoBanco;

    // Modulo11 base 9 of the code; empty while there is no code.
    QString Digito() const;
    // The name the bank's driver gives.
    QString Nome() const;

    // Copies the code only.
    void Assign(const TcbBanco &ABanco) { setCodigo(ABanco.m_codigo); }

private:
    QString m_codigo;
};

class TcbContaBancaria {
public:
    TcbContaBancaria() = default;
    TcbContaBancaria(const TcbContaBancaria &) = delete;
    TcbContaBancaria &operator=(const TcbContaBancaria &) = delete;

    TcbBanco Banco;
    QString CodigoAgencia;
    QString DigitoAgencia;
    QString NumeroConta;
    QString DigitoConta;
    QString NomeCliente;

    void Assign(const TcbContaBancaria &AContaBancaria);
};

class TcbPessoa {
public:
    TcbPessoa() = default;
    TcbPessoa(const TcbPessoa &) = delete;
    TcbPessoa &operator=(const TcbPessoa &) = delete;

    TTipoInscricao TipoInscricao = TTipoInscricao::tiPessoaFisica;
    QString NumeroCPFCGC;
    QString Nome;
    TcbEndereco Endereco;
    TcbContaBancaria ContaBancaria;

    void Assign(const TcbPessoa &APessoa);
};

// The assignor: the agreement with the bank and the remittance options copied from the slip
// configuration (each driver reads the ones it needs).
class TcbCedente : public TcbPessoa {
public:
    QString CodigoCedente;
    QString DigitoCodigoCedente;
    QString AgenciaCodigoCedente; // output of FormatarBoleto
    QString RemessaNumero;
    QString RemessaProtestar;
    QString RemessaProtestarDias;
    QString RemessaBoletoEmissao;
    QString RemessaDebitoAutomatico;
    QString RemessaExibirNumeroBancario;
    QString RemessaExibirJurosMulta;
    QString ComplementoMultaEnviar;
    QString RemessaBoletoReceberAte;

    void Assign(const TcbCedente &ACedente);
};

class TcbEmpresa {
public:
    QString NomeRazao;
    QString EnderecoCompleto;
    QString Contato;
    QStringList TextoPadrao;

    void Assign(const TcbEmpresa &AEmpresa) { *this = AEmpresa; }
};
