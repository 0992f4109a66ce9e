/*
 * Edits Settings live. Every control is made by a helper that binds it to one Settings member
 * through a pointer-to-member and writes each change straight into the settings, so Ok only closes
 * and there is no separate apply step. The m_filling flag mutes those writes while
 * fillFromSettings copies the settings into the controls, which happens at construction and again
 * at each showModal. Each time the window becomes active it is resized to a size computed from the
 * controls' own hints.
 */
#include "integration/PreferencesDialog.h"

#include "settings/Settings.h"

#include "settings/InterfaceLanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

PreferencesDialog::PreferencesDialog(Settings &settings, QWidget *parent) : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("FormPrefernces"));
    setWindowTitle(tr("Установки"));
    auto *column = new QVBoxLayout(this);
    m_form = new QFormLayout;
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    column->addLayout(m_form);

    // Each helper also adds its row to the form, so the rows appear in the order of these calls.
    m_autoUpdate = addCheck("CheckBoxAvtoUpdate", tr("Автоматически проверять обновление"),
                            &Settings::autoUpdate);
    m_firstName = addText("edName", tr("Имя"), &Settings::firstName);
    m_familyName = addText("edFamily", tr("Фамилия"), &Settings::familyName);
    m_patronymic = addText("edOtchestvo", tr("Отчество"), &Settings::patronymic);
    m_png = addCheck("CheckBoxBMPPNG", tr("Экспорт секвенции в PNG (иначе в BMP)"),
                     &Settings::picturesAsPng);
    m_sequencePrefix = addText("EditPrefixSec", tr("Префикс, для секвенций"), &Settings::sequencePrefix);
    m_partPrefix = addText("EditPrefixChast", tr("Названия для частей"), &Settings::partPrefix);
    m_episodePrefix = addText("EditPrefixEpizod", tr("Названия для эпизодов"), &Settings::episodePrefix);
    m_scenePrefix = addText("EditPrefixScena", tr("Названия для сцен"), &Settings::scenePrefix);
    m_autoSave = addNumber("SpinEditAutoSaveTime", tr("Автосохранение "), Settings::MinAutoSaveMinutes,
                           Settings::MaxAutoSaveMinutes, &Settings::autoSaveMinutes);
    m_fontSize = addNumber("SpinEditFontSize", tr("Размер шрифта печати"), Settings::MinPrintFontSize,
                           Settings::MaxPrintFontSize, &Settings::printFontSize);
    m_framesPerSecond = addNumber("SpinEditFramePerSecond", tr("Фильм, кадров в секунду"),
                                  Settings::MinFramesPerSecond, Settings::MaxFramesPerSecond,
                                  &Settings::framesPerSecond);
    m_stretchPictures = addCheck("CheckBoxStretchPictures",
                                 tr("Растягивать вставленные изображения на весь кадр (без полей)"),
                                 &Settings::stretchPictures);
    addLanguageChoice();

    m_ok = new QPushButton(tr("Ок"), this);
    m_ok->setObjectName(QStringLiteral("ButtonOk"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    column->addLayout(buttons);
    fillFromSettings();
}

// The field is a pointer to a member: for &Settings::autoUpdate, each toggle writes
// m_settings.autoUpdate.
QCheckBox *PreferencesDialog::addCheck(const char *name, const QString &caption, bool Settings::*field)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(QLatin1String(name));
    connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
        // The guard keeps the controls' own signals during fillFromSettings from writing back into
        // the settings.
        if (!m_filling)
            m_settings.*field = on;
    });
    m_form->addRow(box);
    return box;
}

void PreferencesDialog::addLanguageChoice()
{
    m_language = new QComboBox(this);
    m_language->setObjectName(QStringLiteral("ComboBoxLanguage"));
    // Each language is named in itself, so that someone who cannot read the
    // current one still finds their own.
    m_language->addItem(tr("Как в системе"), QString());
    // The item data is the stored language code; the system choice stores an empty string.
    m_language->addItem(QStringLiteral("Русский"), InterfaceLanguage::Russian);
    m_language->addItem(QStringLiteral("English"), InterfaceLanguage::English);
    connect(m_language, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_filling)
            m_settings.interfaceLanguage = m_language->itemData(index).toString();
    });
    m_form->addRow(tr("Язык интерфейса"), m_language);
    // The windows are built in one language; switching under them would
    // leave half of them in the other.
    m_languageNote = new QLabel(tr("Язык меняется при следующем запуске программы."), this);
    m_languageNote->setObjectName(QStringLiteral("LabelLanguageNote"));
    m_form->addRow(m_languageNote);
}

QLineEdit *PreferencesDialog::addText(const char *name, const QString &label, QString Settings::*field)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(220); // room for a full name
    // Taken exactly as typed: a trailing space in a prefix is the user's choice.
    connect(edit, &QLineEdit::textChanged, this, [this, field](const QString &text) {
        if (!m_filling)
            m_settings.*field = text;
    });
    m_form->addRow(label, edit);
    return edit;
}

QSpinBox *PreferencesDialog::addNumber(const char *name, const QString &label, int min, int max, int Settings::*field)
{
    auto *box = new QSpinBox(this);
    box->setObjectName(QLatin1String(name));
    // The range comes from the Settings limits for that field.
    box->setRange(min, max);
    box->setAccelerated(true);
    // A number typed beyond the range becomes the nearest end of it.
    box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // Each accepted step or typed value is written at once, like the other controls.
    connect(box, &QSpinBox::valueChanged, this, [this, field](int value) {
        if (!m_filling)
            m_settings.*field = value;
    });
    m_form->addRow(label, box);
    return box;
}

void PreferencesDialog::fillFromSettings()
{
    // The file may have been edited by hand; the boxes show what is in force.
    m_settings.bringIntoRanges();
    // Set for the whole fill so that no control writes back while it takes its value.
    m_filling = true;
    m_autoUpdate->setChecked(m_settings.autoUpdate);
    m_firstName->setText(m_settings.firstName);
    m_familyName->setText(m_settings.familyName);
    m_patronymic->setText(m_settings.patronymic);
    m_png->setChecked(m_settings.picturesAsPng);
    m_sequencePrefix->setText(m_settings.sequencePrefix);
    m_partPrefix->setText(m_settings.partPrefix);
    m_episodePrefix->setText(m_settings.episodePrefix);
    m_scenePrefix->setText(m_settings.scenePrefix);
    m_autoSave->setValue(m_settings.autoSaveMinutes);
    m_fontSize->setValue(m_settings.printFontSize);
    m_framesPerSecond->setValue(m_settings.framesPerSecond);
    m_stretchPictures->setChecked(m_settings.stretchPictures);
    // findData gives -1 for a code that is not among the items, and max turns that into 0, "Как в
    // системе". Because m_filling is set, the stored code itself is not overwritten.
    m_language->setCurrentIndex(std::max(0, m_language->findData(m_settings.interfaceLanguage)));
    m_filling = false;
}

QSize PreferencesDialog::sizeForControls() const
{
    // Measured as the controls want to be, not as the last window stretched
    // them: each activation gives the same size.
    const auto wanted = [](const QWidget *w) { return w->sizeHint().expandedTo(w->minimumSize()); };
    // labelForField may return null; a missing label then adds no width.
    const QWidget *autoSaveLabel = m_form->labelForField(m_autoSave);
    // The width adds the name field, the autosave label and the autosave box to a fixed 225.
    const int width = wanted(m_firstName).width() + (autoSaveLabel ? wanted(autoSaveLabel).width() : 0)
                      + wanted(m_autoSave).width() + 225;
    // The picture fit and the language came later: their rows are added on top.
    const int height = 7 * wanted(m_firstName).height() + wanted(m_autoUpdate).height() + wanted(m_png).height() + 193
                       + wanted(m_stretchPictures).height() + wanted(m_language).height()
                       + wanted(m_languageNote).height() + 2 * m_form->verticalSpacing();
    return QSize(width, height);
}

void PreferencesDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The base handler runs first; only gaining activation triggers a resize.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        resize(sizeForControls());
}

void PreferencesDialog::showModal()
{
    // Refilled at every showing, so the controls match settings that changed since the last time.
    fillFromSettings();
    adjustSize();
    exec();
    // A value still being typed in a number box counts as typed.
    for (QSpinBox *box : {m_autoSave, m_fontSize, m_framesPerSecond})
        box->interpretText();
}
