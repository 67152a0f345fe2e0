#pragma once

#include "common/DecimalExato.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The federal contributions bookkeeping file ("EfdContribuicao.txt") of a real-estate company for
// one month: the company, its accountant, one unit-sold record per sale of the period and the
// contributions they give, consolidated; every block of the layout opens and closes, those without
// data saying so. Every line is "|" + fields joined by "|" + "|".

// Upper-cases and trims (when asked), removes the punctuation the file's validator refuses and cuts
// the rest to `largura`, keeping its first characters or its last. Accented letters, commas and
// blanks stay; a text that fits is not padded.
QString CaracteresEspeciaisRemover(const QString &texto, int largura, bool manterInicio, bool aparar = true);

// The value rounded half away from zero to `casas` decimals, no grouping, always a decimal comma
// (whatever the machine's locale: the file's validator reads commas).
QString ValorFormatar(int casas, const DecimalExato &valor);

// The layout version the file of a period starting on `inicio` carries; AppError for a period before
// the oldest version this program writes.
QString EfdVersaoLeiaute(const QDate &inicio);

// The declaring company: the agency from the settings row, or one owner.
class TEmpresa {
public:
    QString NomeRazao, InscricaoEstadual;
    QString Cnpj() const { return m_cnpj; }
    QString Uf() const { return m_uf; }
    QString Cod_mun() const { return m_codMun; }
    QString Suframa() const { return m_suframa; }
    void setCnpj(const QString &v);
    void setUf(const QString &v);
    void setCod_mun(const QString &v);
    void setSuframa(const QString &v);

private:
    QString m_cnpj, m_uf, m_codMun, m_suframa;
};

class TContador {
public:
    QString Nome, Numero, Email;
    QString Cpf() const { return m_cpf; }
    QString Crc() const { return m_crc; }
    QString Cnpj() const { return m_cnpj; }
    QString Cep() const { return m_cep; }
    QString Endereco() const { return m_endereco; }
    QString Complemento() const { return m_complemento; }
    QString Bairro() const { return m_bairro; }
    QString Fone() const { return m_fone; }
    QString CodigoMunicipio() const { return m_codigoMunicipio; }
    void setCpf(const QString &v);
    void setCrc(const QString &v);
    void setCnpj(const QString &v);
    void setCep(const QString &v);
    void setEndereco(const QString &v);
    void setComplemento(const QString &v);
    void setBairro(const QString &v);
    // Area code and number, digits only, the last 11.
    void setFone(const QString &v);
    void setCodigoMunicipio(const QString &v);

private:
    QString m_cpf, m_crc, m_cnpj, m_cep, m_endereco, m_complemento, m_bairro, m_fone, m_codigoMunicipio;
};

// One sale of the period. Amounts are read as the server and the data sets give them ("1234,5",
// "1234.50"); one that is not a number is kept as typed and refuses the file.
class TVenda {
public:
    QString ImovelEmpreendimentoNome;
    QString ImovelDescricao() const { return m_descricao; }
    QString CompradorCpfCnpj() const { return m_comprador; }
    QString ContratoNumero() const { return m_contrato; }
    QString Data() const { return m_data; }
    QString ValorTotal() const { return m_total; }
    QString ValorRecebidoAcumulado() const { return m_acumulado; }
    QString ValorTotalRecebido() const { return m_recebido; }
    void setImovelDescricao(const QString &v);
    void setCompradorCpfCnpj(const QString &v);
    void setContratoNumero(const QString &v);
    void setData(const QString &v);
    void setValorTotal(const QString &v);
    void setValorRecebidoAcumulado(const QString &v);
    void setValorTotalRecebido(const QString &v);

private:
    QString m_descricao, m_comprador, m_contrato, m_data, m_total, m_acumulado, m_recebido;
};

// The period's first and last day, "ddmmyyyy".
struct TArquivoInfo {
    QString ProcessamentoDataInicial, ProcessamentoDataFinal;
};

class TEfdContribuicao {
public:
    TEmpresa Empresa;
    TContador Contador;
    QList<TVenda> Venda;
    TArquivoInfo ArquivoInfo;

    // The file's lines in order, without line ends. AppError, and no line, for a period that is not
    // one calendar month, a company without a valid CNPJ, a field the validator requires left empty
    // (the company's name, state and town, the accountant's name, CPF and C.R.C., a sale's
    // development, buyer and date), or a sale whose total is missing or zero or whose amounts are
    // not numbers.
    QStringList Linhas() const;
};

// One record: its code and its fields in the order the file lays them out, filled by name.
class EfdRegistro {
public:
    // The record's layout; an unknown code is a programming error (std::logic_error).
    explicit EfdRegistro(const QString &reg);
    // Field names in file order, the first being "Reg".
    const QStringList &Campos() const { return *m_campos; }
    // std::logic_error for a field the record does not have.
    EfdRegistro &definir(const QString &campo, const QString &valor);
    QString Reg() const { return m_valores.first(); }
    QString Linha() const;

private:
    const QStringList *m_campos;
    QStringList m_valores;
};
