#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class GeneratorPage;
}
class PageHost;

// The password generator page: a list of random passwords of a chosen length
// from chosen character classes, for the user to copy.
class GeneratorPage final : public QWidget
{
    Q_OBJECT
public:
    explicit GeneratorPage(PageHost& host, QWidget* parent = nullptr);
    ~GeneratorPage() override;

private:
    void generateList();

    struct Form;
    const std::unique_ptr<Form> m_ui;
    PageHost& m_host;
};
