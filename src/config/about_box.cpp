#include "dadaridoza/daDariDoza.h"
namespace dadaridoza {
void daDariDoza::About() {}
}
