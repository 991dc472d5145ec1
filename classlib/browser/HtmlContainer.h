// The document container: what the layout engine asks of us while it builds,
// lays out and draws a page. Fonts come from the class library's font engine
// (families by name through fontconfig), pictures from its decoders, style
// sheets from local files; drawing goes to a TCanvas.
//
// One container serves one page and is used by one thread at a time: the
// loading thread while the page is built, then the main thread.
#pragma once

#include "classlib/browser/PageEnvironment.h"
#include "classlib/browser/PageFiles.h"
#include "classlib/browser/StyleSheetGuard.h"
#include "classlib/graphics/Canvas.h"
#include "classlib/graphics/FontEngine.h"

#include <litehtml/litehtml.h>

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class THtmlContainer final : public litehtml::document_container {
public:
    // page is the page's file ("" for a page made here); cancel, when given,
    // is watched while the page is built.
    THtmlContainer(std::string page, const TPageEnvironment& environment, const std::atomic<bool>* cancel);
    ~THtmlContainer();

    TStyleContext& Styles() { return FStyles; }
    const std::string& Page() const { return FPage; }
    // The page's folder, or the base the page set with <base href>.
    const std::string& Base() const { return FBase; }
    const std::string& Title() const { return FTitle; }
    // Stops watching the cancel flag (the page has been handed on).
    void StopWatching() { FCancel = nullptr; }
    void SetView(int width, int height);

    // What mouse handling left behind: the link clicked, the pointer asked for.
    std::string TakeClickedLink();
    bool PointerOverLink() const { return FCursor == "pointer"; }

    // Drawing goes to canvas, within clip (the canvas's coordinates).
    void BeginDraw(TCanvas* canvas, const TRect& clip);
    void EndDraw();

    // ---- litehtml::document_container ----------------------------------
    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                   unsigned int decoration, litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                      bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                  bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag_name,
                                                      const litehtml::string_map& attributes,
                                                      const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

private:
    struct TPageFont {
        TFont Font;
        bool Overline = false;
    };

    void CheckCancelled() const;
    std::string ChooseFamily(const std::string& faceName, bool& fixedPitch);
    std::string ResolvePicture(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl) const;
    // The canvas of the drawing under way, clipped to the clips asked for; nullptr when nothing shows.
    TCanvas* Target(litehtml::uint_ptr hdc);
    void DrawPicture(TCanvas* canvas, TBitmap* picture, const TRect& dest);

    std::string FPage;
    std::string FBase;
    std::string FTitle;
    TPageEnvironment FEnvironment;
    const std::atomic<bool>* FCancel;
    TStyleContext FStyles;

    std::vector<std::unique_ptr<TPageFont>> FFonts;
    std::map<std::string, std::pair<std::string, bool>> FFamilies;  // face list -> family, fixed pitch
    TCanvas FMeasure;
    const TPageFont* FMeasureFont = nullptr;

    TPagePictures FPictures;
    std::set<std::string> FImportedSheets;
    int64_t FStyleSheetBytes = 0;

    TCanvas* FCanvas = nullptr;
    TRect FDrawClip;
    std::vector<TRect> FClips;

    std::string FClickedLink;
    std::string FCursor = "auto";
};
