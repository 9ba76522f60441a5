#pragma once

class QPrinter;

// Something the print preview shows and prints: it sets the printer up once,
// then paints its pages whenever the preview or the printer asks.
class Printout
{
public:
    virtual ~Printout() = default;
    virtual void setUp(QPrinter& printer) const = 0;
    virtual void paint(QPrinter& printer) const = 0;
};

// Paints `printout` for `printer`. A printout saved as a PDF file holds every
// password: the file is made readable by its owner alone before a page is
// written, as the exports are. Where the file cannot be made private, nothing
// is painted into it and the result is false.
[[nodiscard]] bool printPrivately(const Printout& printout, QPrinter& printer);
