#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
struct Settings;

// `FormPrefernces` "Установки": the user's preferences. The controls edit the
// settings object as they are typed, so closing the dialog in any way keeps
// what was typed; the settings file reads and writes the same object.
class PreferencesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PreferencesDialog(Settings &settings, QWidget *parent = nullptr);

    // Fills the controls from the settings and shows the dialog modally.
    void showModal();

    QCheckBox &autoUpdateBox() const { return *m_autoUpdate; }
    QLineEdit &firstNameEdit() const { return *m_firstName; }
    QLineEdit &familyNameEdit() const { return *m_familyName; }
    QLineEdit &patronymicEdit() const { return *m_patronymic; }
    QCheckBox &pngBox() const { return *m_png; }
    QLineEdit &sequencePrefixEdit() const { return *m_sequencePrefix; }
    QLineEdit &partPrefixEdit() const { return *m_partPrefix; }
    QLineEdit &episodePrefixEdit() const { return *m_episodePrefix; }
    QLineEdit &scenePrefixEdit() const { return *m_scenePrefix; }
    QSpinBox &autoSaveBox() const { return *m_autoSave; }
    QSpinBox &fontSizeBox() const { return *m_fontSize; }
    QSpinBox &framesPerSecondBox() const { return *m_framesPerSecond; }
    QCheckBox &stretchPicturesBox() const { return *m_stretchPictures; }
    QComboBox &languageBox() const { return *m_language; }
    QPushButton &okButton() const { return *m_ok; }

    // The size the dialog takes when it is activated: name field width +
    // autosave label width + autosave field width + 225 wide, 7 name field
    // heights + the two check boxes' heights + 193 high.
    QSize sizeForControls() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void fillFromSettings();
    QLineEdit *addText(const char *name, const QString &label, QString Settings::*field);
    QSpinBox *addNumber(const char *name, const QString &label, int min, int max, int Settings::*field);
    QCheckBox *addCheck(const char *name, const QString &caption, bool Settings::*field);
    void addLanguageChoice();

    Settings &m_settings;
    bool m_filling = false;
    class QFormLayout *m_form = nullptr;
    QCheckBox *m_autoUpdate = nullptr;
    QLineEdit *m_firstName = nullptr;
    QLineEdit *m_familyName = nullptr;
    QLineEdit *m_patronymic = nullptr;
    QCheckBox *m_png = nullptr;
    QLineEdit *m_sequencePrefix = nullptr;
    QLineEdit *m_partPrefix = nullptr;
    QLineEdit *m_episodePrefix = nullptr;
    QLineEdit *m_scenePrefix = nullptr;
    QSpinBox *m_autoSave = nullptr;
    QSpinBox *m_fontSize = nullptr;
    QSpinBox *m_framesPerSecond = nullptr;
    QCheckBox *m_stretchPictures = nullptr;
    QComboBox *m_language = nullptr;
    QLabel *m_languageNote = nullptr;
    QPushButton *m_ok = nullptr;
};
