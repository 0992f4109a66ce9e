#pragma once

#include <QDialog>
#include <QUrl>

class QLabel;
class QPushButton;
class UrlOpener;

// `FormAbout` "О программе": what the program is for and its version. A click
// on the text or the logo opens the program's web page in the browser.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    static const QUrl WebPage;

    AboutDialog(UrlOpener &opener, QWidget *parent = nullptr);

    // The about text, line by line; the version line is the third paragraph.
    static QString aboutText();

    QLabel &textLabel() const { return *m_text; }
    QLabel &logoLabel() const { return *m_logo; }
    QPushButton &okButton() const { return *m_ok; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    UrlOpener &m_opener;
    QLabel *m_logo = nullptr;
    QLabel *m_text = nullptr;
    QPushButton *m_ok = nullptr;
};
