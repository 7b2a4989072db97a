#pragma once

#include <QObject>

// Keeps Alt with a letter or digit out of the text boxes. Alt plus a letter is a mnemonic: with
// its button or menu disabled, Qt hands the key to the focused text box, which typed the
// letter (after ｸﾘｱ, Alt+S put "s" into the reactant name; Alt+R put "r" into a dG box of the
// registration window with 登録 disabled). Shortcuts are matched before a widget sees the key,
// so an enabled mnemonic still acts. Watches the whole application while it lives.
class MnemonicKeys : public QObject {
public:
    explicit MnemonicKeys(QObject* parent = nullptr);
    ~MnemonicKeys() override;
    MnemonicKeys(const MnemonicKeys&) = delete;
    MnemonicKeys& operator=(const MnemonicKeys&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
