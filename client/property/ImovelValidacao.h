#pragma once

#include <QString>
#include <functional>
#include <optional>

class ClientDataSet;

// The checks a property passes before it is written, in their order, and the values they derive.
// Each refusal shows its message, hands the control to focus to the form and ends the save.
class ImovelValidacao {
public:
    ClientDataSet *imovel = nullptr;
    ClientDataSet *partilhas = nullptr;
    ClientDataSet *destaques = nullptr; // the featured list; closed: the slot check is skipped
    int destaqueTotal = 0;              // IMOVELDESTAQUETOTAL
    bool codigoAlterar = false;         // IMOVELCODIGOALTERAR "Sim"
    // The address typed in the form (the record's unbound edits).
    QString tipoEndereco, endereco, numero, complemento;

    // The main page showing, the control of that name focused ("txtEndereco", "cbxSubtipo" ...).
    std::function<void(const QString &controle)> Focar;
    // The server's answers: another property with that code; the properties at the address (id and
    // complement, a null complement as empty text).
    std::function<bool(qint32 id, qint32 codigo)> CodigoExiste;
    std::function<QList<QPair<qint32, QString>>(const QString &tipo, const QString &endereco, const QString &numero,
                                                const QString &complemento)>
        LocalizarEndereco;
    // The user chose to see the property already at the typed address.
    std::function<void(qint32 id)> MostrarImovel;

    void Validar();

    // Step 3: each null yes/no, amount and count column gets its default.
    static void PadroesAplicar(ClientDataSet &imovel);
    // The owners' total message when the shares do not add up to 100 (rounded to 4 decimals).
    static std::optional<QString> PorcentagemRecusa(ClientDataSet &partilhas);
    // The other property at the typed address (LocalizaImovel); none when the address is free.
    std::optional<qint32> ImovelDuplicado() const;
    // The user's choice for a property already at the address: true to see it (and leave the input).
    static bool DuplicadoVer();

private:
    [[noreturn]] void recusar(const QString &mensagem, const QString &controle = {});
};
