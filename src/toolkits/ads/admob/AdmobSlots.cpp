/*
 * Defines the two full-screen slots as a format, a text table and a retry flag; the shared base
 * does the loading and showing. The tables are namespace constants because the base keeps a
 * reference to its table, which must outlive the slot.
 */
#include "src/toolkits/ads/admob/AdmobAppOpenAd.h"
#include "src/toolkits/ads/admob/AdmobInterstitialAd.h"

namespace Vantor::Ad::Admob {

namespace {

// Filled by position, so the order has to follow the fields of Texts. In the paid text {0}
// receives the amount in millionths and {1} the currency code.
const AdmobFullScreenAd::Texts kInterstitial{
    "Loading the interstitial ad.",
    "interstitial ad failed to load an ad with error : ",
    "Interstitial ad loaded with response : ",
    "Interstitial ad paid {0} {1}.",
    "Interstitial ad was clicked.",
    "Interstitial ad full screen content opened.",
    "Interstitial ad full screen content closed.",
    "Interstitial ad failed to open full screen content with error : ",
    "Interstitial ad is not ready yet.",
    "Showing interstitial ad.",
    "Interstitial"};

const AdmobFullScreenAd::Texts kAppOpen{
    "Loading the app open ad.",
    "App open ad failed to load an ad with error : ",
    "App open ad loaded with response : ",
    "App open ad paid {0} {1}.",
    "App open ad was clicked.",
    "App open ad full screen content opened.",
    "App open ad full screen content closed.",
    "App open ad failed to open full screen content with error : ",
    "App open ad is not ready yet.",
    "Showing app open ad.",
    "AppOpen"};

}  // namespace

AdmobInterstitialAd::AdmobInterstitialAd(const std::string& adUnitId)
    : AdmobFullScreenAd(adnetwork::Format::Interstitial, adUnitId, kInterstitial, true) {}

AdmobAppOpenAd::AdmobAppOpenAd(const std::string& adUnitId)
    : AdmobFullScreenAd(adnetwork::Format::AppOpen, adUnitId, kAppOpen, false) {}

}  // namespace Vantor::Ad::Admob
